#pragma once
// Failed sign-ins counted per key (an account name, an address) over a sliding minute; a key with
// five failures in the last minute is refused until the oldest falls out. Per process, in memory.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rovaro::server {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kLimit = 5;
    static constexpr auto kWindow = std::chrono::minutes(1);

    bool Blocked(const std::string& key, Clock::time_point now = Clock::now());
    void Fail(const std::string& key, Clock::time_point now = Clock::now());

  private:
    std::mutex _mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> _failures;
    Clock::time_point _lastSweep{};

    void Expire(std::deque<Clock::time_point>& times, Clock::time_point now);
};

}  // namespace rovaro::server
