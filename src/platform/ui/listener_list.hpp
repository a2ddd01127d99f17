#pragma once
// Functions to call when something happens, in the order they were added.

#include <functional>
#include <vector>

namespace tavi {

class ListenerList {
public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    // Calls every listener there was when it began; one that adds or removes
    // listeners changes only later calls.
    void invoke() const {
        const auto now = listeners_;
        for (const auto& listener : now)
            listener();
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace tavi
