#pragma once
// Stores are answered only once they are durable. Each durable commit costs a disk flush, so the
// stores that arrive while one commit runs wait and go together in the next: one flush for many
// players. Writer threads (as many as the storage wants) take whatever is queued, commit it as one
// batch and call each store's completion with whether it was stored. Each writer has its own
// queue and its own share of the accounts, so that batches of one process never wait on each
// other's row locks, and one account's stores keep their order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Storage.h"

namespace rovaro::server {

enum class StoreResult { Stored, NoAccount, Unavailable };

class GroupCommit {
  public:
    using Done = std::function<void(StoreResult)>;
    static constexpr std::size_t kMaxBatch = 512;

    // `onFailure` hears the message of each batch that failed as a whole.
    GroupCommit(Storage& storage, std::function<void(const std::string&)> onFailure);
    ~GroupCommit();  // finishes what is queued

    void Submit(StoreItem item, Done done);

  private:
    struct Pending {
        StoreItem item;
        Done done;
    };
    Storage& _storage;
    std::function<void(const std::string&)> _onFailure;
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Pending> pending;
        bool stopping = false;
    };
    std::vector<std::unique_ptr<Queue>> _queues;
    std::vector<std::thread> _writers;

    void Run(Queue& queue);
};

}  // namespace rovaro::server
