/*
 * Runs submitted jobs on a fixed set of threads, at least one, that share a queue under one mutex.
 * Destruction wakes them all and joins them once the queue is empty.
 */
#include "PasswordPool.h"

#include <algorithm>

namespace rovaro::server {

PasswordPool::PasswordPool(int threads, int queue) : _queueLimit(static_cast<std::size_t>(std::max(0, queue))) {
    for (int i = 0; i < std::max(1, threads); ++i) _threads.emplace_back([this] { Run(); });
}

PasswordPool::~PasswordPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

bool PasswordPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        // Running jobs have left the queue and do not count.
        if (_queue.size() >= _queueLimit) return false;
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
    return true;
}

void PasswordPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Empty here means stopping, since the wait ends otherwise only with a job queued.
            if (_queue.empty()) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        job();
    }
}

}  // namespace rovaro::server
