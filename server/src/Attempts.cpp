#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "Storage.h"

namespace rovaro::server {

namespace {

class InMemoryAttempts final : public Attempts {
  public:
    std::int64_t Take(const std::string& key, const Rule& rule, std::int64_t now) override {
        std::lock_guard lock(_mutex);
        if (_entries.size() >= _sweepAt) SweepLocked(now);
        Entry& e = _entries[key];
        if (e.windowStart <= now - rule.window) e = Entry{0, now, 0, now + rule.window};
        if (e.count >= rule.limit) return std::max<std::int64_t>(1, e.windowStart + rule.window - now);
        if (now < e.nextAt) return e.nextAt - now;
        ++e.count;
        e.nextAt = e.count >= rule.free ? now + std::min<std::int64_t>(rule.maxDelay, std::int64_t{1} << std::min(e.count - rule.free, 30)) : 0;
        e.expiresAt = std::max(e.windowStart + rule.window, e.nextAt);
        return 0;
    }

    void Give(const std::string& key) override {
        std::lock_guard lock(_mutex);
        auto it = _entries.find(key);
        if (it != _entries.end() && it->second.count > 0) --it->second.count;
    }

    void Mark(const std::string& key, std::int64_t now, std::int64_t life) override {
        std::lock_guard lock(_mutex);
        if (_entries.size() >= _sweepAt) SweepLocked(now);
        _entries[key] = Entry{0, now, 0, now + life};
    }

    bool Seen(const std::string& key, std::int64_t now) override {
        std::lock_guard lock(_mutex);
        auto it = _entries.find(key);
        return it != _entries.end() && it->second.expiresAt > now;
    }

    void Sweep(std::int64_t now) override {
        std::lock_guard lock(_mutex);
        SweepLocked(now);
    }

  private:
    struct Entry {
        int count = 0;
        std::int64_t windowStart = 0;
        std::int64_t nextAt = 0;
        std::int64_t expiresAt = 0;
    };
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    // Many keys at once (a flood of names and addresses) are swept as they come, not only by the
    // periodic sweep: the table stays as large as what is still counted.
    std::size_t _sweepAt = 1 << 16;

    void SweepLocked(std::int64_t now) {
        std::erase_if(_entries, [now](const auto& e) { return e.second.expiresAt <= now; });
        _sweepAt = std::max<std::size_t>(1 << 16, _entries.size() * 2);
    }
};

}  // namespace

std::unique_ptr<Attempts> MemoryAttempts() { return std::make_unique<InMemoryAttempts>(); }

}  // namespace rovaro::server
