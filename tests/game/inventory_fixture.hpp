#pragma once
// What the inventory tests stand on: the main camera (orthographic size 20,
// so the bar's raised y is -20 and its lowered y -25) with the bar of eight
// slots as its child, laid out as content/prefabs/inventory.json lays them,
// the interaction lock, and an item table of sprites without pixels.

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/inventory_slot.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavi::test {

// Codes are the indices. Codes 1, 5 and 6 are the game's fixed ones; the
// hammer is wide and the rose tall, to show how items are fitted to a slot.
enum Item {
    kSpider,
    kSpiderGlazed,
    kHammer,
    kRecording,
    kFireLarge,
    kBucketEmpty,
    kBucketFull,
    kRose,
    kEarthGem,
    kSeed,
    kItemCount
};
inline const std::array<const char*, kItemCount> kItemNames{
    "Spider",      "SpiderGlazed", "Hammer",         "Recording", "FireLarge",
    "BucketEmpty", "BucketFull",   "InventoryRoseA", "EarthGem",  "Seed"};

inline SpriteRef itemSprite(const std::string& name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = static_cast<int>(width * 100);
    sprite->height = static_cast<int>(height * 100);
    sprite->pixelsPerUnit = 100;
    return sprite;
}

inline std::vector<SpriteRef> itemTable() {
    std::vector<SpriteRef> table;
    for (int i = 0; i < kItemCount; ++i) {
        const float width = i == kHammer ? 4 : 2;
        const float height = i == kRose ? 5 : 2;
        table.push_back(itemSprite(kItemNames[static_cast<std::size_t>(i)], width, height));
    }
    return table;
}

constexpr float kOrthographicSize = 20;
constexpr float kUpY = -kOrthographicSize;
constexpr float kDownY = kUpY - Inventory::kDownOffset;
constexpr float kSlotWidth = 3.3f;
constexpr int kItemSortingOrder = 92;

struct InventoryRig {
    SceneObject* camera = nullptr;
    Inventory* inventory = nullptr;
    AudioSource* sound = nullptr;
    std::array<InventorySlot*, Inventory::kSlotCount> slots{};

    // Builds the rig into a scene; the camera stands at cameraAt.
    static InventoryRig add(Scene& s, Vec3 cameraAt = {0, 0, -10}) {
        InventoryRig rig;
        s.createObject("Interaction").addComponent<InteractionController>();
        rig.camera = &s.createObject("Main Camera");
        rig.camera->setTag("MainCamera");
        rig.camera->setLocalPosition(cameraAt);
        rig.camera->addComponent<Camera>().orthographicSize = kOrthographicSize;
        SceneObject& bar = s.createObject("Inventory", rig.camera);
        bar.addComponent<SpriteRenderer>().sortingOrder = 90;
        rig.sound = &bar.addComponent<AudioSource>();
        rig.sound->setClip(
            std::make_shared<AudioClip>("item_arrives", 1, 100, std::vector<std::int16_t>(100)));
        rig.inventory = &bar.addComponent<Inventory>();
        rig.inventory->slideDistance = Inventory::kDownOffset;
        const std::vector<SpriteRef> table = itemTable();
        for (int i = 0; i < Inventory::kSlotCount; ++i) {
            SceneObject& slot = s.createObject("Slot" + std::to_string(i), &bar);
            slot.setLocalPosition({(static_cast<float>(i) - 3.5f) * 4.35f, 2.45f, -1});
            slot.addComponent<SpriteRenderer>().sortingOrder = 91;
            slot.addComponent<BoxCollider2D>().size = {kSlotWidth, kSlotWidth};
            auto& script = slot.addComponent<InventorySlot>();
            script.possibleInventorySprites = table;
            script.slotNum = i;
            s.createObject("Item", &slot).addComponent<SpriteRenderer>().sortingOrder =
                kItemSortingOrder;
            rig.slots[static_cast<std::size_t>(i)] = &script;
        }
        return rig;
    }

    float barY() const { return inventory->object().position().y; }
    InventorySlot& slot(int i) const { return *slots[static_cast<std::size_t>(i)]; }
    // Where a press on slot i lands, in world points.
    Vec2 slotPoint(int i) const { return slot(i).object().position().xy(); }
    SceneObject& item(int i) const { return *slot(i).inventoryItem; }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const InventorySlot* s : slots)
            out.push_back(s->currSpriteNum);
        return out;
    }
};

// Screen pixels come back as world points only to about a thousandth.
inline ::testing::AssertionResult near(Vec2 a, Vec2 b) {
    if (Distance(a, b) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// A driver with the rig in scene 1 and a hook to add more to the scene.
class InventoryTest : public ::testing::Test {
protected:
    void enter(const std::function<void(Scene&)>& more = {}) {
        driver.engine().registerScene(1, [this, more](Scene& s) {
            rig = InventoryRig::add(s);
            if (more) more(s);
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }
    KeyValueStore& store() { return driver.engine().store(); }
    // Lines written to the log while the test runs.
    void captureLog() {
        previousSink =
            Log::setSink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        if (previousSink) Log::setSink(std::move(previousSink));
    }
    bool logged(std::string_view part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    HeadlessDriver driver;
    InventoryRig rig;
    std::vector<std::string> log;
    Log::Sink previousSink;
};

} // namespace tavi::test
