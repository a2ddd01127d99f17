#pragma once
// Sequences: routines that run across frames, written as C++20 coroutines.
//
//   Sequence Component::FadeTo(float target) {
//       while (...) { ...; co_await nextFrame(); }
//       co_await seconds(0.5f);
//   }
//   startSequence(FadeTo(1));
//
// A started sequence runs at once up to its first wait. Waiting sequences
// resume after the per-frame steps, at most once per frame, in the order in
// which they were started; a wait begun in a frame never ends in that frame.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace tavi {

class Component;
class SequenceRunner;

using SequenceId = std::uint64_t;

struct SequenceWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Child };
    Kind kind = Kind::None;
    // The frame in which the wait began.
    std::int64_t frame = 0;
    // For timed waits: the clock reading (game or real time) to reach.
    double until = 0;
    SequenceId child = 0;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceRunner* runner = nullptr;
        Component* owner = nullptr;
        SequenceId id = 0;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence inside another starts it on the same component and
    // waits until it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits until the next frame.
struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits at least the given seconds of game time (scaled), or real time.
struct SecondsWait {
    double seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline NextFrameWait nextFrame() { return {}; }
inline SecondsWait seconds(double s) { return {s, false}; }
inline SecondsWait realSeconds(double s) { return {s, true}; }

} // namespace tavi
