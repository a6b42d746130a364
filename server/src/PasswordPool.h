#pragma once
// Password hashing on threads of its own, apart from the workers that serve backups. Each Argon2id
// hash takes 64 MiB and tens of milliseconds, so a few run at once and a few more may wait; a
// job past that is refused at once (the caller answers 503), which bounds the memory whatever
// arrives.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rovaro::server {

class PasswordPool {
  public:
    PasswordPool(int threads, int queue);
    ~PasswordPool();  // runs what is queued, then stops

    // False, with `job` dropped, when `queue` jobs are waiting already.
    bool Submit(std::function<void()> job);

  private:
    std::size_t _queueLimit;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;

    void Run();
};

}  // namespace rovaro::server
