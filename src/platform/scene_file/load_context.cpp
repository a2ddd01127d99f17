/*
 * Tracks the place being read and queues references until their targets exist. The place is turned
 * into text when a reference is queued, since the context has moved on when it is resolved.
 */
#include "platform/scene_file/load_context.hpp"

namespace tavi {

std::string LoadContext::where() const {
    std::string w = file_;
    if (!objectPath.empty()) w += ": " + objectPath;
    if (!field.empty()) w += ": " + field;
    return w;
}

void LoadContext::fail(const std::string& what) const { throw SceneLoadError(where() + ": " + what); }

void LoadContext::defer(std::function<void()> resolve) { deferred_.push_back({std::move(resolve), where()}); }

void LoadContext::adopt(LoadContext& other) {
    for (auto& d : other.deferred_) deferred_.push_back(std::move(d));
    other.deferred_.clear();
}

void LoadContext::resolveAll() {
    // Runs in queue order and stops at the first reference that fails.
    for (const auto& d : deferred_) {
        try {
            d.resolve();
        } catch (const FieldError& e) {
            throw SceneLoadError(d.where + ": " + e.what());
        }
    }
    deferred_.clear();
}

} // namespace tavi
