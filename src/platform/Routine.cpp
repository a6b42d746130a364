#include "platform/Routine.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Time.h"

namespace routine_detail {

namespace {
RunState* g_current = nullptr;
}

RunState* Current() { return g_current; }
void SetCurrent(RunState* state) { g_current = state; }

void Suspend(std::coroutine_handle<> handle, WaitKind kind, double seconds, std::function<bool()> predicate) {
    RunState* state = g_current;
    if (!state) {
        Debug::LogError("a routine waited outside RoutineRunner; start it with StartRoutine");
        return;
    }
    state->kind = kind;
    state->until = Time::time() + seconds;
    state->frame = Time::frameCount();
    state->predicate = std::move(predicate);
    state->leaf = handle;
}

}  // namespace routine_detail

using routine_detail::WaitKind;

void RoutineRunner::Start(Routine routine, std::string name) {
    if (!routine.Valid()) return;
    auto entry = std::make_unique<Entry>();
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    entry->routine.handle().promise().topState = &entry->state;
    entry->state.leaf = entry->routine.handle();
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    // Like any coroutine start, it runs at once up to its first wait.
    ++_ticking;
    Resume(ref);
    --_ticking;
    Compact();
}

void RoutineRunner::Resume(Entry& entry) {
    auto* previous = routine_detail::Current();
    routine_detail::SetCurrent(&entry.state);
    entry.state.kind = WaitKind::None;
    entry.running = true;
    auto leaf = entry.state.leaf;
    leaf.resume();
    entry.running = false;
    routine_detail::SetCurrent(previous);
    auto& promise = entry.routine.handle().promise();
    if (entry.state.finished && promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            Debug::LogError("routine " + entry.name + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("routine " + entry.name + " failed");
        }
    }
    if (entry.state.finished) entry.stopped = true;
}

void RoutineRunner::Stop(std::string_view name) {
    for (auto& entry : _entries) {
        if (entry->name == name) entry->stopped = true;
    }
    Compact();
}

void RoutineRunner::StopAll() {
    for (auto& entry : _entries) entry->stopped = true;
    Compact();
}

bool RoutineRunner::IsRunning(std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return !e->stopped && e->name == name; });
}

void RoutineRunner::Tick(bool endOfFrame) {
    ++_ticking;
    const int frame = Time::frameCount();
    const double now = Time::time();
    // Routines started during this tick are appended and wait for their own conditions.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped) continue;
        const auto& s = entry.state;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::Seconds: ready = !endOfFrame && frame > s.frame && now + 1e-9 >= s.until; break;
            case WaitKind::NextFrame: ready = !endOfFrame && frame > s.frame; break;
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::Until: ready = !endOfFrame && frame > s.frame && s.predicate && s.predicate(); break;
            case WaitKind::None: break;
        }
        if (ready && !entry.stopped) Resume(*_entries[i]);
    }
    --_ticking;
    Compact();
}

void RoutineRunner::Compact() {
    if (_ticking > 0) return;  // a routine may be on the stack; destroy its frame later
    std::erase_if(_entries, [](const auto& e) { return e->stopped && !e->running; });
}
