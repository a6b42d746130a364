#include "Metrics.h"

#include <cstdio>
#include <functional>
#include <thread>

namespace rovaro::server {

void Metrics::Request(const std::string& route, unsigned status, double seconds) {
    {
        Shard& shard = _shards[std::hash<std::thread::id>{}(std::this_thread::get_id()) % _shards.size()];
        std::lock_guard lock(shard.mutex);
        auto it = shard.requests.find(route);
        if (it == shard.requests.end()) it = shard.requests.emplace(route, std::map<unsigned, std::uint64_t>{}).first;
        ++it->second[status];
    }
    std::size_t bucket = 0;
    while (bucket < kBuckets.size() && seconds > kBuckets[bucket]) ++bucket;
    _histogram[bucket].fetch_add(1, std::memory_order_relaxed);
    _latencyCount.fetch_add(1, std::memory_order_relaxed);
    _latencyMicros.fetch_add(static_cast<std::uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

std::string Metrics::Text() const {
    std::string out;
    out += "# HELP rovaro_http_requests_total HTTP requests by route and status.\n";
    out += "# TYPE rovaro_http_requests_total counter\n";
    std::map<std::pair<std::string, unsigned>, std::uint64_t> requests;
    for (auto& shard : _shards) {
        std::lock_guard lock(shard.mutex);
        for (const auto& [route, counts] : shard.requests) {
            for (const auto& [status, count] : counts) requests[{route, status}] += count;
        }
    }
    {
        for (const auto& [key, count] : requests) {
            out += "rovaro_http_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) +
                   "\"} " + std::to_string(count) + "\n";
        }
    }
    out += "# HELP rovaro_http_request_duration_seconds Time from a whole request to its answer.\n";
    out += "# TYPE rovaro_http_request_duration_seconds histogram\n";
    std::uint64_t cumulative = 0;
    char le[32];
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        cumulative += _histogram[i].load(std::memory_order_relaxed);
        std::snprintf(le, sizeof le, "%g", kBuckets[i]);
        out += std::string("rovaro_http_request_duration_seconds_bucket{le=\"") + le + "\"} " +
               std::to_string(cumulative) + "\n";
    }
    cumulative += _histogram[kBuckets.size()].load(std::memory_order_relaxed);
    out += "rovaro_http_request_duration_seconds_bucket{le=\"+Inf\"} " + std::to_string(cumulative) + "\n";
    char sum[32];
    std::snprintf(sum, sizeof sum, "%.6f", static_cast<double>(_latencyMicros.load()) / 1e6);
    out += std::string("rovaro_http_request_duration_seconds_sum ") + sum + "\n";
    out += "rovaro_http_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
    auto counter = [&](const char* name, const char* help, const std::atomic<std::uint64_t>& value) {
        out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " counter\n" + name + " " +
               std::to_string(value.load()) + "\n";
    };
    counter("rovaro_backup_stores_total", "Backups stored.", _stores);
    counter("rovaro_backup_fetches_total", "Backups fetched.", _fetches);
    counter("rovaro_database_errors_total", "Database operations that failed.", _dbErrors);
    return out;
}

}  // namespace rovaro::server
