/*
 * Keeps each key's latest failure times in a queue, oldest first, and judges the key by how many
 * are left once the expired ones are dropped; one mutex guards the map for both public methods.
 */
#include "RateLimiter.h"

namespace rovaro::server {

void RateLimiter::Expire(std::deque<Clock::time_point>& times, Clock::time_point now) {
    while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
}

bool RateLimiter::Blocked(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(_mutex);
    auto it = _failures.find(key);
    if (it == _failures.end()) return false;
    Expire(it->second, now);
    return static_cast<int>(it->second.size()) >= kLimit;
}

void RateLimiter::Fail(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(_mutex);
    // Forget quiet keys now and then, so guessing many names cannot grow the map for good.
    if (now - _lastSweep >= kWindow) {
        for (auto it = _failures.begin(); it != _failures.end();) {
            Expire(it->second, now);
            it = it->second.empty() ? _failures.erase(it) : std::next(it);
        }
        _lastSweep = now;
    }
    auto& times = _failures[key];
    Expire(times, now);
    times.push_back(now);
    // Five times are enough to decide: a sixth failure drops the oldest, so further failures
    // during a block push its end back.
    if (times.size() > static_cast<std::size_t>(kLimit)) times.pop_front();
}

}  // namespace rovaro::server
