#include "GroupCommit.h"

#include <algorithm>

namespace rovaro::server {

GroupCommit::GroupCommit(Storage& storage, std::function<void(const std::string&)> onFailure)
    : _storage(storage), _onFailure(std::move(onFailure)) {
    for (int i = 0; i < std::max(1, storage.Writers()); ++i) _queues.push_back(std::make_unique<Queue>());
    for (auto& queue : _queues) _writers.emplace_back([this, q = queue.get()] { Run(*q); });
}

GroupCommit::~GroupCommit() {
    for (auto& queue : _queues) {
        {
            std::lock_guard lock(queue->mutex);
            queue->stopping = true;
        }
        queue->wake.notify_all();
    }
    for (auto& t : _writers) t.join();
}

void GroupCommit::Submit(StoreItem item, Done done) {
    Queue& queue = *_queues[static_cast<std::uint64_t>(item.accountId) % _queues.size()];
    {
        std::lock_guard lock(queue.mutex);
        queue.pending.push_back({std::move(item), std::move(done)});
    }
    queue.wake.notify_one();
}

void GroupCommit::Run(Queue& queue) {
    std::vector<Pending> batch;
    std::vector<StoreItem> items;
    std::vector<bool> ok;
    for (;;) {
        batch.clear();
        {
            std::unique_lock lock(queue.mutex);
            queue.wake.wait(lock, [&] { return queue.stopping || !queue.pending.empty(); });
            if (queue.pending.empty()) return;
            while (!queue.pending.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue.pending.front()));
                queue.pending.pop_front();
            }
        }
        // One order of row locks for every batch, so concurrent batches (of other processes)
        // never deadlock; stable, so one account's stores keep the order they came in.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Pending& a, const Pending& b) { return a.item.accountId < b.item.accountId; });
        items.clear();
        for (auto& p : batch) items.push_back(std::move(p.item));
        bool failed = false;
        ok.assign(items.size(), false);
        try {
            _storage.StoreBatch(items, ok);
        } catch (const std::exception& e) {
            failed = true;
            _onFailure(e.what());
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(ok[i] ? StoreResult::Stored : failed ? StoreResult::Unavailable : StoreResult::NoAccount);
        }
    }
}

}  // namespace rovaro::server
