#pragma once
// The hand-over of service callbacks to the game thread. A service (or an adapter whose plugin
// answers on another thread) posts work here; the main loop runs what is due once per frame through
// Services::Update, in the order it became due and, among equals, the order it was posted. Work
// posted while the queue runs waits for the next frame. Owned by Services for the whole run.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class CallbackQueue {
public:
    // Due at the next run. Safe from any thread.
    void Post(std::function<void()> work);
    // Due once the game clock reaches `gameTime`. Game thread only.
    void PostAt(double gameTime, std::function<void()> work);
    // Runs everything due at `now` (game seconds).
    void RunDue(double now);
    // Drops all work, also the rest of a run in progress (the services it refers to are going).
    void Clear();
    int pendingCount() const;

private:
    struct Item {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    mutable std::mutex _mutex;
    std::vector<Item> _items;
    std::uint64_t _nextOrder = 0;
    std::uint64_t _generation = 0;  // bumped by Clear: due work of a cleared queue must not run
};
