#pragma once
// The post box in the world: it shows a letter in it while the newest
// letter is unread, and its tappable opens the letters overlay. Closing the
// overlay empties it.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class SpriteRenderer;

class PostBox : public Component {
public:
    SpriteRenderer* postBoxRenderer = nullptr;
    SpriteRef postBoxEmpty;
    SpriteRef postBoxFull;
    // The child that carries the PostBoxInteract.
    Ref<SceneObject> postBoxInteract;
    // What closing hides: the overlay's canvas and its content.
    Ref<SceneObject> letterCanvas;
    Ref<SceneObject> letter;

    // The post box of the current scene, if it has one.
    static inline ClassField<Ref<PostBox>> postBox{};

    // Bound to the overlay's close control: empties the box, hides the
    // overlay and frees Tavi.
    void HideLetter();
    void ShowLetterInPostBox();

protected:
    void awake() override;
    void start() override;
    void validate(SceneCheck& check) const override;
};

} // namespace tavi
