#pragma once
// A headless engine with the UI events plugged in, an 800 x 600 screen and
// a scene holding a canvas at scale factor 2 (so the canvas is 400 x 300 UI
// units), plus a camera showing 6 world units of height (100 px per unit).

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/render_device.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavi::test {

// A UI object under parent.
inline RectTransform& place(SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                            Vec2 position, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
    auto& rt = parent.createChild(std::move(name)).addComponent<RectTransform>();
    rt.setAnchors(anchorMin, anchorMax);
    rt.setPivot(pivot);
    rt.setSizeDelta(sizeDelta);
    rt.setAnchoredPosition(position);
    return rt;
}
// A centred UI object.
inline RectTransform& centred(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    return place(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800, kHeight = 600;
    static constexpr float kScale = 2;

    UiTest() : driver(screen()) { ui.install(driver.engine()); }

    static EngineConfig screen() {
        EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        return config;
    }

    // Builds the scene: build receives the scene and its canvas object.
    void enter(std::function<void(Scene&, SceneObject&)> build) {
        driver.engine().registerScene(1, [build](Scene& s) {
            auto& cam = s.createObject("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>().orthographicSize = 3;
            auto& canvasObject = s.createObject("Canvas");
            canvasObject.addComponent<Canvas>().scaleFactor = kScale;
            build(s, canvasObject);
        });
        driver.engine().enterScene(1);
    }

    // Pointer actions at canvas pixels (origin lower left, y up); each takes
    // effect in the next frame, which they run.
    void press(Vec2 canvasPixel) {
        driver.pressScreen(Canvas::canvasToScreen(canvasPixel));
        driver.runFrames(1);
    }
    void moveTo(Vec2 canvasPixel) {
        driver.moveToScreen(Canvas::canvasToScreen(canvasPixel));
        driver.runFrames(1);
    }
    void release() {
        driver.release();
        driver.runFrames(1);
    }
    void tap(Vec2 canvasPixel) {
        press(canvasPixel);
        release();
    }

    // Before the driver: the scene's components may write here while it unloads.
    std::vector<std::string> log;
    HeadlessDriver driver;
    UiEvents ui;
};

// Records the device calls instead of drawing them.
class RecordingDevice : public RenderDevice {
public:
    struct Call {
        BitmapRef bitmap;
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
    };

    RecordingDevice(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(Rgba) override {}
    void drawTriangles(const BitmapRef& bitmap, std::span<const Vertex2D> vertices,
                       std::span<const int> indices) override {
        calls.push_back(
            {bitmap, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void present() override {}
    Bitmap readPixels() override { return {}; }

    std::vector<Call> calls;

private:
    int width_, height_;
};

} // namespace tavi::test
