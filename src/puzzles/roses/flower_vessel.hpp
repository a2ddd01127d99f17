#pragma once
// A vase at a grave, and the rule the three share: any rose dragged and let
// go within 5 units goes into an empty vase (a tap on the vase gives it
// back); when every vase holds the rose of its own letter, "RosePuzzle" is
// saved and the grave glyphs fade in one after another, a sound each.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavi {

class Inventory;
class SpriteRenderer;

class FlowerVessel : public Component {
public:
    // "InventoryRoseA" ... -> the vase holding that rose; shared by every vase.
    static inline ClassField<std::map<std::string, SpriteRef>> roseVaseSprites;
    // "VaseA" ... -> that vase holds its own rose; kept across scenes.
    static inline ClassField<std::map<std::string, bool>> correctRoses;
    static inline ClassField<bool> puzzleCompleted{false};
    static inline ClassField<bool> finalSequenceTriggered{false};

    Ref<Inventory> inventoryInstance;
    std::vector<Ref<SceneObject>> graveGlyphs;
    SpriteRef emptyVase;
    SpriteRef roseInVaseA;
    SpriteRef roseInVaseB;
    SpriteRef roseInVaseC;
    bool prepareForMouseUp = false;
    bool roseInVase = false;
    std::string correctRoseLetter;
    std::string draggedItemName;
    SpriteRenderer* vaseRenderer = nullptr;
    std::string roseInVaseSpriteName;

    void CheckIfUserWantsToPlaceRose();
    // Gives the rose in the vase back to the inventory.
    void RoseRemoved();
    // Plays obj's sound and fades its sprite from its alpha to aValue over aTime seconds.
    static Sequence FadeTo(float aValue, float aTime, SceneObject& obj);

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void update() override;

private:
    std::string vaseKey() const;
    void show(const std::string& roseItemName);
    Sequence Reveal();
};

} // namespace tavi
