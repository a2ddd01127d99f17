#pragma once
// The title menu. For now only its class-wide hand-over between scenes:
// every change of scene stores its destination in sceneToLoad and loads the
// loading scene, which reads it; loadCredits asks the title menu to roll the
// final credits at once.

#include "platform/class_state.hpp"
#include "platform/component.hpp"

namespace tavi {

class MenuCanvas : public Component {
public:
    static inline ClassField<int> sceneToLoad{0};
    static inline ClassField<bool> loadCredits{false};
};

} // namespace tavi
