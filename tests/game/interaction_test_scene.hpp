#pragma once
// What every test of tappables and overlays stands on: a main camera at the
// origin, the interaction lock, and Tavi with her collider, placed through
// the class-wide position the tappables read.

#include "interaction/interaction_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene.hpp"
#include "platform/sprite.hpp"

#include <memory>
#include <string>

namespace tavi::test {

inline BoxCollider2D& addLockAndTavi(Scene& s) {
    auto& camera = s.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    camera.addComponent<Camera>();
    s.createObject("Interaction").addComponent<InteractionController>();
    auto& tavi = s.createObject("Tavi");
    TaviController::Tavi = &tavi;
    return tavi.addComponent<BoxCollider2D>();
}

// A sprite of this world size with no pixels: enough for sizes and bounds.
inline SpriteRef sizedSprite(float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = static_cast<int>(width * 100);
    sprite->height = static_cast<int>(height * 100);
    sprite->pixelsPerUnit = 100;
    return sprite;
}

// The tree stone as the game ships it, with the lock and the camera of every
// explorable scene and a stand-in Tavi at taviAt.
inline void enterShippedTreeStone(HeadlessDriver& driver, Vec2 taviAt) {
    const std::string tavi = R"({"name": "Tavi", "position": [)" + std::to_string(taviAt.x) + ", " +
                             std::to_string(taviAt.y) + R"(], "components": [{"type": "BoxCollider2D"}]})";
    driver.engine().registerScene(1, [tavi](Scene& s) {
        SceneFiles::loadText(R"({"objects": [{"prefab": "interaction"}, )" + tavi +
                                 R"(, {"prefab": "camera"}, {"prefab": "home/tree_stone"}]})",
                             "tree_stone_test.json", s);
    });
    driver.engine().enterScene(1);
}

} // namespace tavi::test
