#include "platform/Routine.h"

#include <algorithm>
#include <cstring>

#include "platform/Debug.h"
#include "platform/Time.h"

namespace routine_detail {

namespace {
RunState* g_current = nullptr;

constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
    std::vector<void*> free[kFrameClasses];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) return ::operator new(size);
    auto& list = Pool().free[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls * kFrameStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto& list = Pool().free[cls];
    if (list.size() >= 256) {
        ::operator delete(frame);
        return;
    }
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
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

void RoutineRunner::Start(Routine routine, const char* name) {
    if (!routine.Valid()) return;
    std::unique_ptr<Entry> entry;
    if (!_spare.empty()) {
        entry = std::move(_spare.back());
        _spare.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    entry->name = name ? name : "";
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
            Debug::LogError("routine " + std::string(entry.name) + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("routine " + std::string(entry.name) + " failed");
        }
    }
    if (entry.state.finished) entry.stopped = true;
}

void RoutineRunner::Stop(std::string_view name) {
    bool any = false;
    for (auto& entry : _entries) {
        if (std::string_view(entry->name) == name) {
            entry->stopped = true;
            any = true;
        }
    }
    if (any) Compact();
}

void RoutineRunner::StopAll() {
    if (_entries.empty()) return;
    for (auto& entry : _entries) entry->stopped = true;
    Compact();
}

bool RoutineRunner::IsRunning(const char* name) const {
    if (!name) name = "";
    for (const auto& e : _entries) {
        if (!e->stopped && (e->name == name || std::strcmp(e->name, name) == 0)) return true;
    }
    return false;
}

bool RoutineRunner::IsRunning(std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return !e->stopped && std::string_view(e->name) == name; });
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
    // A stable partition by swaps: the kept entries keep their order, the ended ones gather at the
    // end, and no temporary buffer is asked of the heap (this runs once per started routine).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = *_entries[i];
        if (e.stopped && !e.running) continue;
        if (kept != i) std::swap(_entries[kept], _entries[i]);
        ++kept;
    }
    const auto keep = _entries.begin() + static_cast<std::ptrdiff_t>(kept);
    if (keep == _entries.end()) return;
    for (auto it = keep; it != _entries.end(); ++it) {
        Entry& e = **it;
        e.routine = Routine();  // frees the coroutine frame now
        e.state = routine_detail::RunState();
        e.stopped = false;
        e.running = false;
        if (_spare.size() < 8) _spare.push_back(std::move(*it));
    }
    _entries.erase(keep, _entries.end());
}
