#include "platform/services/CallbackQueue.h"

#include <algorithm>
#include <limits>

void CallbackQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _items.push_back({-std::numeric_limits<double>::infinity(), _nextOrder++, std::move(work)});
}

void CallbackQueue::PostAt(double gameTime, std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _items.push_back({gameTime, _nextOrder++, std::move(work)});
}

void CallbackQueue::RunDue(double now) {
    // Tolerance for game times summed from frame deltas (60 × 1/60 is not exactly 1).
    constexpr double kEpsilon = 1e-6;
    std::vector<Item> due;
    std::uint64_t generation;
    {
        std::lock_guard lock(_mutex);
        generation = _generation;
        auto split = std::stable_partition(_items.begin(), _items.end(),
                                           [now](const Item& i) { return i.due > now + kEpsilon; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
        _items.erase(split, _items.end());
    }
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& item : due) {
        {
            std::lock_guard lock(_mutex);
            if (_generation != generation) return;
        }
        if (item.work) item.work();
    }
}

void CallbackQueue::Clear() {
    std::vector<Item> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_items);
        ++_generation;
    }
    // Captures are destroyed outside the lock: they may post again from their destructors.
}

int CallbackQueue::pendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_items.size());
}
