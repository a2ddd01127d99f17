#pragma once
// The text canvas as the game ships it (content/prefabs/text_canvas.json)
// over the lock, the camera with the inventory bar and a stand-in Tavi, with
// the UI events plugged in, and a stand-in speaker that behaves as the
// creatures do: on its first frame it hands the canvas its safe, the line
// that shows it and whether to keep it shut; it notes the frame in which its
// per-frame step first sees the talk end, and in its after-frame step clears
// slidesCompleted and releases the lock.

#include "interaction/canvas_interact_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction_test_scene.hpp"
#include "story/canvas_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_events.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavi::test {

class TestSpeaker : public Component {
public:
    bool hideSafe = false;
    int revealLine = 0;
    std::int64_t sawEndInFrame = -1;

protected:
    void start() override {
        CanvasController::revealSlideNum = revealLine;
        CanvasController::safe = object().scene().find("Safe");
        CanvasController::doNotShowSafe = hideSafe;
    }
    void update() override {
        if (CanvasController::slidesCompleted && sawEndInFrame < 0) sawEndInFrame = Time::frameCount();
    }
    void lateUpdate() override {
        if (!CanvasController::slidesCompleted) return;
        CanvasController::slidesCompleted = false;
        InteractionController::SetTaviInteractingFalse();
    }
};

// How a test sets the scene up.
struct TalkSetup {
    // Where the speaker stands in the scene: before the canvas or after it.
    bool speakerFirst = false;
    bool speakerHidesSafe = false;
    int revealLine = 0;
    // The canvas's objectPuzzleName and what taking the item records.
    std::string objectPuzzleName;
    std::string itemTaken = "Nothing";

    TalkSetup& first() { speakerFirst = true; return *this; }
    TalkSetup& hiding(bool hides) { speakerHidesSafe = hides; return *this; }
    TalkSetup& revealingWith(int line) { revealLine = line; return *this; }
    TalkSetup& shutAfter(std::string key) { objectPuzzleName = std::move(key); return *this; }
    TalkSetup& taking(std::string what) { itemTaken = std::move(what); return *this; }
};

class TextCanvasScene : public ::testing::Test {
protected:
    TextCanvasScene() { ui.install(driver.engine()); }

    void enter(const TalkSetup& setup = TalkSetup()) {
        driver.engine().registerScene(1, [setup](Scene& s) {
            auto addSpeaker = [&] {
                auto& speaker = s.createObject("Speaker").addComponent<TestSpeaker>();
                speaker.hideSafe = setup.speakerHidesSafe;
                speaker.revealLine = setup.revealLine;
            };
            if (setup.speakerFirst) addSpeaker();
            SceneFiles::loadText(
                R"({"objects": [{"prefab": "interaction"},
                                {"name": "Tavi", "components": [{"type": "BoxCollider2D"}]},
                                {"prefab": "camera"},
                                {"prefab": "text_canvas", "set": {
                                   "CanvasController": {"objectPuzzleName": ")" +
                                    setup.objectPuzzleName + R"("},
                                   "CanvasInteractController": {"itemTaken": ")" +
                                    setup.itemTaken + R"("}}}]})",
                "text_canvas_test.json", s);
            if (!setup.speakerFirst) addSpeaker();
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
        Scene& s = driver.scene();
        speaker = s.find("Speaker")->getComponent<TestSpeaker>();
        canvas = s.find("TextCanvas");
        controls = canvas->getComponent<CanvasInteractController>();
        safe = s.find("Safe");
        handle = s.find("SafeHandle");
        item = s.find("SafeItem");
        inventory = s.find("Inventory")->getComponent<Inventory>();
    }

    // A UI object's centre on the screen.
    static Vec2 screenAt(const SceneObject& o) {
        const auto corners = o.getComponent<RectTransform>()->worldCorners();
        return Canvas::canvasToScreen((corners[0] + corners[2]) * 0.5f);
    }
    // Canvas x to screen at the handle's height.
    Vec2 handleRowAt(float canvasX) const { return {canvasX, screenAt(*handle).y}; }

    void tapScreen(Vec2 screen) {
        driver.pressScreen(screen);
        driver.runFrames(1);
        driver.release();
        driver.runFrames(1);
    }
    // A tap on the veil, away from the line and the safe.
    void tapVeil() { tapScreen({40, 40}); }
    void tapAt(const SceneObject& o) { tapScreen(screenAt(o)); }

    void talk(std::vector<std::string> lines) {
        CanvasController::startSlides(lines);
        driver.runFrames(1);
    }
    bool itemShown() const { return item->activeInHierarchy(); }
    float handleX() const { return handle->position().x; }
    std::string shownLine() const { return CanvasController::text->text; }

    HeadlessDriver driver;
    UiEvents ui;
    TestSpeaker* speaker = nullptr;
    SceneObject* canvas = nullptr;
    CanvasInteractController* controls = nullptr;
    SceneObject* safe = nullptr;
    SceneObject* handle = nullptr;
    SceneObject* item = nullptr;
    Inventory* inventory = nullptr;
};

} // namespace tavi::test
