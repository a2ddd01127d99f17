#pragma once
// Keeps the running sequences of one scene and resumes them once a frame.

#include "platform/sequence.hpp"

#include <memory>
#include <vector>

namespace tavi {

class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Runs the sequence up to its first wait; returns 0 when it finished
    // before waiting.
    SequenceId start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAll(const Component& owner);
    bool running(SequenceId id) const;
    // Resumes every sequence whose wait is over, in the order they were started.
    void resumeAll();
    std::size_t size() const;

private:
    struct Entry {
        SequenceId id = 0;
        Component* owner = nullptr;
        Sequence::Handle handle;
        bool stopped = false;
        bool executing = false;
    };

    Entry* find(SequenceId id) const;
    bool waitOver(const Entry& e) const;
    // Resumes one entry; afterwards finished or stopped entries are released.
    void resume(Entry& e);
    void release(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    SequenceId nextId_ = 1;
    int resumeDepth_ = 0;
};

} // namespace tavi
