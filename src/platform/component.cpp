/*
 * Passes a component's enabling, sequences and removal on to its object and scene.
 */
#include "platform/component.hpp"

#include "platform/scene.hpp"

namespace tavi {

Component::~Component() {
    releaseRefs();
    // Sequences are stopped here so the scene does not resume one for a component that is gone.
    if (object_) object_->scene().sequences().stopAll(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a live scene or an active object only the flag changes, with no wake or sleep.
    if (!object_ || !object_->scene().live() || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->wake(*this);
    else
        object_->sleep(*this, false);
}

SequenceId Component::startSequence(Sequence sequence) {
    return object().scene().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) { object().scene().sequences().stop(id); }

void Component::stopAllSequences() { object().scene().sequences().stopAll(*this); }

void Component::destroy() {
    // A second call must not queue the same pointer twice.
    if (destroyPending_) return;
    destroyPending_ = true;
    object().scene().pendingComponents_.push_back(this);
}

} // namespace tavi
