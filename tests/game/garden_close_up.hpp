#pragma once
// Scene 7 as the game ships it, entered with chosen items in the bar, for
// the close-ups by its portals (the spinner and the flower).

#include "interaction/stone_interact.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavi::test {

class GardenCloseUp : public ::testing::Test {
protected:
    // The art coarsely rasterised: the tests read no pixels.
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    // Enters the garden with these item codes in slots 0, 1, ...; `before`
    // may set keys first.
    void enter(const std::vector<int>& items, const std::function<void(Engine&)>& before = {}) {
        SceneFiles::registerAll(d.engine());
        for (std::size_t i = 0; i < items.size(); ++i)
            d.engine().store().setInt("InventoryItem" + std::to_string(i), items[i]);
        if (before) before(d.engine());
        d.engine().enterScene(7);
        d.runFrames(2);
    }
    SceneObject& find(const std::string& name) {
        SceneObject* o = d.scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Opens a close-up as its opener in the world does.
    void open(const std::string& opener) {
        find(opener).getComponent<StoneInteract>()->ActivatePuzzle();
        d.runFrames(2);
    }
    KeyValueStore& store() { return d.engine().store(); }

    HeadlessDriver d;
};

} // namespace tavi::test
