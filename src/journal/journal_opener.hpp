#pragma once
// The in-game menu's journal button: a click closes the menu and opens the
// journal in its place, keeping Tavi held throughout.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Journal;
class Menu;

class JournalOpener : public Component {
public:
    // Set in the scene.
    Ref<Menu> menu;
    Ref<Journal> journal;

protected:
    void awake() override;
    void validate(SceneCheck& check) const override;
};

} // namespace tavi
