#pragma once
// A hole of a turning monument, on the hole's child 0; the hole's own sprite
// shows the gem in it. While empty its highlight marks it when a gem is
// dragged within 7 units, and a gem let go there goes in (any gem fits any
// hole, but only the nearest empty hole takes it); while filled it shows
// near Tavi and a tap gives the gem back. The
// gem in a hole is saved under the hole's key. The real hole
// (GemInsertInteract) and the fake one (GemInsertInteractFake) differ in
// their key and in what follows an insertion.

#include "interaction/interact.hpp"

#include "platform/class_state.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavi {

class Inventory;
class SpriteRenderer;

class GemHole : public Interact {
public:
    static constexpr float kReach = 7;
    // Every hole of the scene, so that a gem let go between two holes goes
    // into one of them only.
    static inline ClassField<std::vector<Ref<GemHole>>> holes{};

    Ref<Inventory> inventoryInstance;
    SpriteRenderer* parentRenderer = nullptr;
    bool gemInserted = false;
    bool prepareForMouseUp = false;
    // The five gem pictures, each named exactly as its inventory item.
    std::vector<SpriteRef> gemSprites;
    std::map<std::string, SpriteRef> gems;
    std::string draggedSpriteName;
    std::string insertedGemName;

protected:
    // The key that holds the name of the gem in this hole.
    virtual std::string holeKey() const = 0;
    // After a gem went in (insertedGemName): let go over the hole, or read
    // back from the store on the first frame (restored).
    virtual void onGemIn(bool /*restored*/) {}
    virtual void onGemOut() {}
    void onValidate(SceneCheck& check) const override;

private:
    void onFirstFrame() override;
    void onFrame() override;
    void showHighlight() override;
    void onTap() override;
    void show(const std::string& gemName);
    // Whether a gem at `at` is within reach of this empty hole and of no
    // empty hole nearer to it.
    bool takesGemAt(Vec3 at) const;
};

} // namespace tavi
