#pragma once
// A highlight that follows what the player drags (a rose over a vase, a gem over a hole): it
// shows where a release would be taken, since every tappable is off during
// a drag and Tavi's distance means nothing then.

#include "platform/math.hpp"

namespace tavi {

class Interact;

// Fades the highlight in (tagged "InteractiveObject") while the dragged item
// is, in the x-y plane, nearer than reach to `to`, and out otherwise; a fade
// always runs to its end first.
void FollowDraggedItem(Interact& tappable, Vec3 draggedItem, Vec3 to, float reach);

} // namespace tavi
