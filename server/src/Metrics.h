#pragma once
// Counters for GET /metrics in the Prometheus text format: requests by route and status, a
// latency histogram, stores, fetches and database errors. Thread-safe.

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace rovaro::server {

class Metrics {
  public:
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,     2.5};

    void Request(const std::string& route, unsigned status, double seconds);
    void Store() { _stores.fetch_add(1, std::memory_order_relaxed); }
    void Fetch() { _fetches.fetch_add(1, std::memory_order_relaxed); }
    void DatabaseError() { _dbErrors.fetch_add(1, std::memory_order_relaxed); }

    std::string Text() const;

  private:
    // Requests are counted in shards picked by thread, so I/O threads seldom wait on each other.
    struct Shard {
        std::mutex mutex;
        std::map<std::string, std::map<unsigned, std::uint64_t>, std::less<>> requests;
    };
    mutable std::array<Shard, 16> _shards;
    std::array<std::atomic<std::uint64_t>, kBuckets.size() + 1> _histogram{};
    std::atomic<std::uint64_t> _latencyCount{0};
    std::atomic<std::uint64_t> _latencyMicros{0};
    std::atomic<std::uint64_t> _stores{0}, _fetches{0}, _dbErrors{0};
};

}  // namespace rovaro::server
