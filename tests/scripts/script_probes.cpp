// Components of the script tests' own scenes (tavi_test only): they make
// taps, drags and the application events visible in the store, where a
// script can expect them, without any of the game's components.

#include "platform/application.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace tavi::test {
namespace {

KeyValueStore& store() {
    return Engine::current().store();
}

// A click on its object's Button relabels a text, shows an object and
// counts the clicks under key.
struct ClickProbe : Component {
    Text* label = nullptr;
    std::string text;
    SceneObject* reveal = nullptr;
    std::string key = "clicks";

protected:
    void start() override {
        if (auto* button = object().getComponent<Button>())
            button->addListener([this] { clicked(); });
    }

private:
    void clicked() {
        if (label) label->text = text;
        if (reveal) reveal->setActive(true);
        store().setInt(key, store().getInt(key) + 1);
    }
};

// A click on its object's Button quits the game, as a menu's Quit does.
struct QuitProbe : Component {
protected:
    void start() override {
        if (auto* button = object().getComponent<Button>())
            button->addListener([] { Application::quit(); });
    }
};

// Follows the pointer while held on its collider; on release records where
// it came to rest (key.x, key.y) and how many presses it had (key.presses).
struct DragProbe : Component {
    std::string key = "drag";

protected:
    void onPointerDown() override {
        store().setInt(key + ".presses", store().getInt(key + ".presses") + 1);
    }
    void onPointerDrag() override { object().setPosition(Input::pointerWorldPoint()); }
    void onPointerUp() override {
        store().setFloat(key + ".x", object().position().x);
        store().setFloat(key + ".y", object().position().y);
    }
};

// Counts the application's quits and records whether it is paused, as the
// game's saving components will.
struct LifecycleProbe : Component {
    std::string key = "life";

protected:
    void onApplicationQuit() override {
        store().setInt(key + ".quits", store().getInt(key + ".quits") + 1);
    }
    void onApplicationPause(bool paused) override {
        store().setInt(key + ".paused", paused ? 1 : 0);
    }
};

const ComponentRegistration<ClickProbe> click{"ClickProbe", [](FieldList<ClickProbe>& f) {
                                                  f.add("label", &ClickProbe::label)
                                                      .add("text", &ClickProbe::text)
                                                      .add("reveal", &ClickProbe::reveal)
                                                      .add("key", &ClickProbe::key);
                                              }};
const ComponentRegistration<QuitProbe> quit{"QuitProbe"};
const ComponentRegistration<DragProbe> drag{
    "DragProbe", [](FieldList<DragProbe>& f) { f.add("key", &DragProbe::key); }};
const ComponentRegistration<LifecycleProbe> life{
    "LifecycleProbe", [](FieldList<LifecycleProbe>& f) { f.add("key", &LifecycleProbe::key); }};

} // namespace
} // namespace tavi::test
