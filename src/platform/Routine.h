#pragma once
// Routines: C++20 coroutines that wait in game time. A routine function returns `Routine` and
// suspends with `co_await Wait(1.5)`, `co_await NextFrame()`, `co_await EndOfFrame()`,
// `co_await Until(pred)` or `co_await OtherRoutine()`. A Behaviour starts and owns them
// (`StartRoutine`); they run on the game thread, resumed by the main loop, and end with their owner.
//
//   Routine PlaySceneManager::DelayedStart() {
//       co_await Wait(1.5);
//       PlayBoardController::_instance->InitBoard(4);
//   }

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

class Routine;

namespace routine_detail {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

// What the innermost suspended coroutine of one running routine waits for.
struct RunState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<> leaf;
    bool finished = false;
};

// Coroutine frames come from per-size free lists: a game starts a routine per moving block, and
// the heap need not be asked each time.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

// The routine being resumed right now; awaitables record their wait in it.
RunState* Current();
void SetCurrent(RunState* state);
void Suspend(std::coroutine_handle<> handle, WaitKind kind, double seconds, std::function<bool()> predicate);

struct Promise {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    RunState* topState = nullptr;  // set on the outermost routine only

    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.topState) p.topState->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
};

}  // namespace routine_detail

class Routine {
public:
    using promise_type = routine_detail::Promise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a routine runs it inside the caller and resumes the caller when it ends.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
            }
        };
        return Awaiter{_handle};
    }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

inline Routine routine_detail::Promise::get_return_object() {
    return Routine(std::coroutine_handle<Promise>::from_promise(*this));
}

// Resumes on the first frame at which `seconds` of game time have passed (never the same frame).
inline auto Wait(double seconds) {
    struct Awaiter {
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const {
            routine_detail::Suspend(h, routine_detail::WaitKind::Seconds, seconds, {});
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{seconds};
}

// Resumes in the next frame's routine phase.
inline auto NextFrame() {
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const {
            routine_detail::Suspend(h, routine_detail::WaitKind::NextFrame, 0, {});
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{};
}

// Resumes after this frame has been drawn.
inline auto EndOfFrame() {
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const {
            routine_detail::Suspend(h, routine_detail::WaitKind::EndOfFrame, 0, {});
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{};
}

// Resumes on the first later frame at which `predicate` holds.
inline auto Until(std::function<bool()> predicate) {
    struct Awaiter {
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            routine_detail::Suspend(h, routine_detail::WaitKind::Until, 0, std::move(predicate));
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{std::move(predicate)};
}

// Runs routines for one owner: started at once up to their first wait, resumed by the main loop.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() { StopAll(); }

    // `name` is a literal (or other text that outlives the routine); "" for none.
    void Start(Routine routine, const char* name);
    // Ends every routine of that name (also from inside one of them).
    void Stop(std::string_view name);
    void StopAll();
    bool IsRunning(std::string_view name) const;
    // The same for a name given as a literal: the literal a routine was started with matches at
    // once, by its address.
    bool IsRunning(const char* name) const;
    bool Empty() const { return _entries.empty(); }

    // Main loop: resume the routines whose wait is over. `endOfFrame` selects the EndOfFrame waits.
    void Tick(bool endOfFrame);

private:
    struct Entry {
        const char* name = "";
        Routine routine;
        routine_detail::RunState state;
        bool stopped = false;
        bool running = false;
    };
    void Resume(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;  // ended entries, reused by the next Start
    int _ticking = 0;
};
