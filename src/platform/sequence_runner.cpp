/*
 * Owns the coroutine handles of started sequences and drives them: start runs one to its first
 * wait, and resumeAll later continues those whose wait is over. Stopping or finishing destroys the
 * handle but leaves the entry in the list, and compact removes such entries once nothing is
 * executing.
 */
#include "platform/sequence_runner.hpp"

#include "platform/time.hpp"

#include <algorithm>

namespace tavi {

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

SequenceId SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = h;
    h.promise().runner = this;
    h.promise().owner = &owner;
    h.promise().id = entry->id;
    // Stays valid if the sequence starts others, since growing the vector moves the pointers and
    // not the entries.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    const SequenceId id = e.id;
    resume(e);
    return running(id) ? id : 0;
}

SequenceRunner::Entry* SequenceRunner::find(SequenceId id) const {
    for (const auto& e : entries_)
        if (e->id == id && e->handle && !e->stopped) return e.get();
    return nullptr;
}

bool SequenceRunner::running(SequenceId id) const { return id != 0 && find(id) != nullptr; }

void SequenceRunner::stop(SequenceId id) {
    Entry* e = find(id);
    if (!e) return;
    e->stopped = true;
    // A nested sequence stops with the one waiting for it.
    if (auto& w = e->handle.promise().wait; w.kind == SequenceWait::Kind::Child) stop(w.child);
    // A coroutine must not be destroyed while it executes, so one that stops itself is only
    // marked, and resume releases it at its next suspension.
    if (!e->executing) release(*e);
}

void SequenceRunner::stopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == &owner) stop(entries_[i]->id);
}

bool SequenceRunner::waitOver(const Entry& e) const {
    const SequenceWait& w = e.handle.promise().wait;
    const TimeState& t = Time::state();
    // Even seconds(0) begun in frame 10 therefore waits until frame 11.
    if (t.frameCount <= w.frame) return false;
    switch (w.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::NextFrame: return true;
    // The small tolerance keeps rounding in the clock from costing an extra frame.
    case SequenceWait::Kind::GameSeconds: return t.time >= w.until - 1e-9;
    case SequenceWait::Kind::RealSeconds: return t.realTime >= w.until - 1e-9;
    // A child is listed after its parent, so when it finishes during a pass, the parent goes on in
    // the next frame.
    case SequenceWait::Kind::Child: return !running(w.child);
    }
    return true;
}

void SequenceRunner::resume(Entry& e) {
    e.executing = true;
    ++resumeDepth_;
    e.handle.resume();
    --resumeDepth_;
    e.executing = false;
    if (e.stopped || e.handle.done()) release(e);
}

void SequenceRunner::release(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.stopped = true;
}

void SequenceRunner::resumeAll() {
    // Sequences started while resuming were run to their first wait already
    // and resume from the next frame on; index access survives their appending.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.handle && !e.stopped && waitOver(e)) resume(e);
    }
    compact();
}

void SequenceRunner::compact() {
    // Erasing here would shift the indices that an outer resumeAll is still counting through.
    if (resumeDepth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
}

std::size_t SequenceRunner::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->handle && !e->stopped; }));
}

} // namespace tavi
