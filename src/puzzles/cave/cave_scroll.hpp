#pragma once
// The lit cave's interior: a picture wider than the screen that the finger
// drags sideways, within its range either side of where it rests. A drag of
// more than 10 pixels sideways is a scroll, and its release neither takes
// the gem nor closes the cave; anything less is still a tap.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class SpriteRenderer;

class CaveScroll : public Component {
public:
    // Screen pixels the finger may move sideways and still tap.
    static constexpr float kTapSlack = 10;
    // From this width : height on, three quarters of the picture's width
    // fill the screen instead of its height.
    static constexpr float kWideScreen = 3;

    Vec3 dragStartPos;
    Vec3 caveStartPos;
    // (0, 0, 0) until taken.
    Vec3 caveOrigPos;
    Vec3 currDragPos;
    static inline ClassField<bool> draggingCave{false};
    bool caveDragJustStopped = false;
    SpriteRenderer* caveRenderer = nullptr;
    float scrollMultiplier = 1;
    float maxScrollDist = 0;
    bool mouseDownRegistered = false;

    // Sizes the picture to the view, once.
    void Fit();
    void SetCaveOrigPos();
    void Press();
    void Drag();
    void Release();

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void onDisable() override;
    void lateUpdate() override;
    void onPointerDown() override { Press(); }
    void onPointerDrag() override { Drag(); }
    void onPointerUp() override { Release(); }

private:
    bool fitted_ = false;
};

} // namespace tavi
