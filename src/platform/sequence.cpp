/*
 * Turns each co_await in a sequence into a wait record on the awaiting coroutine's promise,
 * stamped with the current frame, which the runner tests later.
 */
#include "platform/sequence.hpp"

#include "platform/sequence_runner.hpp"
#include "platform/time.hpp"

#include <cstdio>
#include <exception>

namespace tavi {

void Sequence::promise_type::unhandled_exception() noexcept {
    std::fputs("fatal: an exception escaped a sequence\n", stderr);
    std::terminate();
}

bool Sequence::await_suspend(Handle parent) {
    auto& p = parent.promise();
    // The runner takes over the child's coroutine handle, leaving this object nothing to destroy.
    const SequenceId child = p.runner->start(*p.owner, std::move(*this));
    if (child == 0) return false;  // finished without waiting: go on at once
    p.wait = {SequenceWait::Kind::Child, Time::frameCount(), 0, child};
    return true;
}

void NextFrameWait::await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::NextFrame, Time::frameCount(), 0, 0};
}

void SecondsWait::await_suspend(Sequence::Handle h) const {
    const TimeState& t = Time::state();
    // With the chosen clock at 2.0, a wait of 0.5 stores 2.5.
    if (real)
        h.promise().wait = {SequenceWait::Kind::RealSeconds, t.frameCount, t.realTime + seconds, 0};
    else
        h.promise().wait = {SequenceWait::Kind::GameSeconds, t.frameCount, t.time + seconds, 0};
}

} // namespace tavi
