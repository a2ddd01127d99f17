#pragma once
// The fox on its island. Its first talk asks for a spider glazed in the
// kiln; the glazed spider dragged onto it starts its second talk, whose line
// shows the safe with the old man's hammer. Once the spider is given and the
// hammer taken, the end of a talk releases the fox: it fades away, its skull
// stays and its soul comes out to be taken. Tapped on the press.

#include "story/souls/soul_interact.hpp"

#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class Inventory;
class Scene;

class FoxInteract : public SoulInteract {
public:
    // The glazed spider counts as given when let go this near (world units).
    static constexpr float kGiveReach = 5;

    Ref<Inventory> inventoryInstance;
    Ref<SceneObject> footPrintContainer;
    Ref<SceneObject> foxShadow;
    bool spiderGivenToFox = false;
    std::vector<std::string> foxSlides1;
    std::vector<std::string> foxSlides2;
    bool prepareForMouseUp = false;
    Ref<SceneObject> safe;
    Ref<SceneObject> foxSkull;
    SceneObject* fox = nullptr;
    Ref<SceneObject> foxSoul;
    bool hammerFound = false;

    // The hammer has been taken from the safe.
    void setHammerFound();
    // The safe's hammer taken in this scene: the fox (the object
    // "FoxInteract") knows it; without a fox it is saved all the same.
    static void HammerTaken(Scene& scene);

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    void tapped();
    void giveSpider();
    void beginRelease();
    void showFootprints();
};

} // namespace tavi
