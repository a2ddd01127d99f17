#pragma once
// What the tests of things in an island that take or give items stand on:
// the game's scene entered with items in the bar and Tavi put somewhere,
// objects by name, the bar's slots, and a drag of a slot's item to a point.

#include "interaction/inventory_slot.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/sprite.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavi::test {

class IslandItemsTest : public ::testing::Test {
protected:
    // Enters the scene with these items in slots 0, 1, ... and Tavi at `at`;
    // `before` runs on the engine just before the scene is entered.
    void enterScene(int buildIndex, const std::vector<int>& items, Vec3 at,
                    const std::function<void(Engine&)>& before = {}) {
        SceneFiles::registerAll(d.engine());
        for (std::size_t i = 0; i < items.size(); ++i)
            store().setInt("InventoryItem" + std::to_string(i), items[i]);
        if (before) before(d.engine());
        d.engine().enterScene(buildIndex);
        d.runFrames(2);
        TaviController::Tavi->setPosition(at);
        d.runSeconds(1);
    }
    SceneObject& find(const std::string& name) {
        SceneObject* o = d.scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    InventorySlot& slot(int i) { return *find("Slot" + std::to_string(i)).getComponent<InventorySlot>(); }
    std::string itemIn(int i) { return slot(i).GetSlotSpriteName().value_or(""); }
    std::string spriteOf(const std::string& name) {
        const SpriteRef& s = find(name).getComponent<SpriteRenderer>()->sprite;
        return s ? s->name : "";
    }
    // Drags the item of a slot to a world point and lets it go there, then
    // waits until it is home.
    void dragTo(int i, Vec2 to) {
        d.press(find("Slot" + std::to_string(i)).position().xy());
        d.runFrames(1);
        for (int step = 1; step <= 4; ++step) {
            d.moveTo(to);
            d.runFrames(1);
        }
        d.release();
        d.runFrames(1);
        d.runSeconds(1);
    }
    void tapOn(SceneObject& o) {
        d.tap(o.getComponent<Collider2D>()->bounds().center.xy());
        d.runFrames(1);
    }
    KeyValueStore& store() { return d.engine().store(); }

    HeadlessDriver d;
};

} // namespace tavi::test
