#pragma once
// The small eye button in the view's top right corner: while it is held,
// the hotspot reveal shows what can be touched. It rides on the camera and
// keeps to the corner and to its size on screen whatever the screen's shape
// and the camera's zoom, and is away while an overlay or a talk holds the lock.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class Collider2D;
class SpriteRenderer;

class RevealButton : public Component {
public:
    // From the view's top and right edges to the button's centre (world units).
    float margin = 2.5f;
    bool held = false;

private:
    SpriteRenderer* sprite_ = nullptr;
    Collider2D* collider_ = nullptr;
    // The camera's size and the button's scale on the first frame: a camera
    // that zooms out (the cathedral's) must not shrink the button under a finger.
    float startCameraSize_ = 0;
    Vec3 startScale_;

protected:
    void start() override;
    void lateUpdate() override;
    void onPointerDown() override { held = true; }
    // The release that ends the hold must not also walk Tavi.
    void onPointerUp() override;
    void onDisable() override { held = false; }
};

} // namespace tavi
