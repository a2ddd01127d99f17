#pragma once
// A UI text label that shows one row of the menu texts. It reads the row once,
// on its first frame, so it keeps the language its scene was loaded in.

#include "platform/component.hpp"

namespace tavi {

class LanguageTextSelect : public Component {
public:
    // The row of the menu texts file; set in the scene.
    int textNum = 0;

protected:
    void start() override;
    void validate(SceneCheck& check) const override;
};

} // namespace tavi
