#pragma once
// The close-up of the house's room, which holds the gramophone. A tap on the
// gramophone plays or stops the record; a tap that touches only the
// background closes the room, and the tone arm goes up as it closes.

#include "interaction/puzzle_bg.hpp"

#include "platform/ref.hpp"

namespace tavi {

class Gramophone;
class Inventory;

class HouseBG : public PuzzleBG {
public:
    Ref<Inventory> inventoryInstance;
    Ref<Gramophone> gramophone;

protected:
    void onFirstFrame() override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onDisable() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
