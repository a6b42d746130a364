#pragma once
// An event of a platform service, shaped like a plugin's C# event: the game subscribes handlers,
// the service raises it. Services raise their events on the game thread only (from
// Services::Update), so handlers may touch game state directly. A handler stays subscribed as long
// as the returned Subscription lives; the event itself lives as long as its service.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/services/Subscription.h"

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    ServiceEvent() = default;
    ServiceEvent(const ServiceEvent&) = delete;
    ServiceEvent& operator=(const ServiceEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const int id = ++_state->nextId;
        _state->entries.push_back({id, std::move(handler)});
        std::weak_ptr<State> weak = _state;
        Subscription subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
        if (_subscribed) _subscribed();
        return subscription;
    }

    // Calls each handler that was subscribed when the raise began and is still subscribed when its
    // turn comes; a handler may unsubscribe itself or others, or subscribe new ones (called next time).
    void Raise(const Args&... args) {
        auto state = _state;  // a handler may destroy the service that owns this event
        std::vector<int> ids;
        ids.reserve(state->entries.size());
        for (const auto& e : state->entries) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(state->entries.begin(), state->entries.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == state->entries.end()) continue;
            Handler handler = it->handler;  // the list may change while it runs
            if (handler) handler(args...);
        }
    }

    int handlerCount() const { return static_cast<int>(_state->entries.size()); }
    // Run after every new subscription: a service that holds news for its first listener uses it.
    void SetSubscribedHook(std::function<void()> hook) { _subscribed = std::move(hook); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    struct State {
        int nextId = 0;
        std::vector<Entry> entries;
        void Remove(int id) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::function<void()> _subscribed;
};
