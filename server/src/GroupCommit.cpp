#include "GroupCommit.h"

#include <algorithm>

namespace rovaro::server {

GroupCommit::GroupCommit(Storage& storage, std::function<void(const std::string&)> onFailure)
    : _storage(storage), _onFailure(std::move(onFailure)) {
    for (int i = 0; i < storage.Writers(); ++i) _writers.emplace_back([this] { Run(); });
}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _writers) t.join();
}

void GroupCommit::Submit(StoreItem item, Done done) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back({std::move(item), std::move(done)});
    }
    _wake.notify_one();
}

void GroupCommit::Run() {
    std::vector<Pending> batch;
    std::vector<StoreItem> items;
    std::vector<bool> ok;
    for (;;) {
        batch.clear();
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;
            while (!_queue.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }
        // One order of row locks for every batch, so concurrent batches never deadlock; stable,
        // so one account's stores keep the order they came in.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Pending& a, const Pending& b) { return a.item.accountId < b.item.accountId; });
        items.clear();
        for (auto& p : batch) items.push_back(std::move(p.item));
        bool failed = false;
        try {
            _storage.StoreBatch(items, ok);
        } catch (const std::exception& e) {
            failed = true;
            _onFailure(e.what());
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(failed ? StoreResult::Unavailable : ok[i] ? StoreResult::Stored : StoreResult::NoAccount);
        }
    }
}

}  // namespace rovaro::server
