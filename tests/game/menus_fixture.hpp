#pragma once
// The game's scenes with their menus, entered as the game enters them, over
// a store that outlives a start (so a test can start the game again), with
// the UI's pointer events plugged in so controls are tapped where they
// stand on the screen.

#include "menus/menu_canvas.hpp"

#include "platform/application.hpp"
#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene_object.hpp"
#include "platform/store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavi::test {

class MenusFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }
    void TearDown() override { Application::setSystemLanguage("en"); }

    // A start of the game over the same store, in that scene; runs its first
    // frame. before runs once the new engine has set the class-wide state.
    void start(int buildIndex, const std::function<void()>& before = {}) {
        ui.reset();
        driver.reset();
        EngineConfig config;
        config.store = store;
        driver = std::make_unique<HeadlessDriver>(config);
        ui = std::make_unique<UiEvents>();
        ui->install(driver->engine());
        SceneFiles::registerAll(driver->engine());
        if (before) before();
        driver->engine().enterScene(buildIndex);
        driver->runFrames(1);
    }

    HeadlessDriver& d() { return *driver; }
    int scene() { return driver->engine().activeSceneIndex(); }
    // An object by name, or by "Name/Child" from the first object of that name.
    SceneObject& find(const std::string& name) {
        const auto slash = name.find('/');
        SceneObject* o = driver->scene().find(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->find(name.substr(slash + 1));
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class C> C& get(const std::string& name) {
        C* c = find(name).getComponent<C>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    MenuCanvas& title() { return get<MenuCanvas>("Canvas"); }
    // Presses the centre of a UI object in one frame and releases in the next.
    void tap(const std::string& name) {
        const auto corners = get<RectTransform>(name).worldCorners();
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        driver->pressScreen(Canvas::canvasToScreen(centre));
        driver->runFrames(1);
        driver->release();
        driver->runFrames(1);
    }
    // Runs frames until that scene is in, for at most seconds.
    bool runUntilScene(int buildIndex, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && scene() != buildIndex; ++i) driver->runFrames(1);
        return scene() == buildIndex;
    }

    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<UiEvents> ui;
};

} // namespace tavi::test
