#include "scenes/fade_canvas.hpp"

#include "platform/class_state.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"

namespace tavi {

SceneObject* FadeCanvas::fadeCanvas = nullptr;
FadeCanvas* FadeCanvas::instance_ = nullptr;

void FadeCanvas::start() {
    instance_ = this;
    fadeCanvas = object().scene().find("FadeCanvas");
    if (!fadeCanvas || !fadeCanvas->getComponent<Image>())
        Log::error("FadeCanvas on '" + object().path() + "': the scene has no image named FadeCanvas");
    CanvasFader(0);
}

// The class-wide fields must not outlive the scene they point into.
void FadeCanvas::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    fadeCanvas = nullptr;
}

void FadeCanvas::CanvasFader(float alpha) {
    if (!instance_ || !fadeCanvas || !fadeCanvas->getComponent<Image>()) return;
    if (alpha == 1) fadeCanvas->setActive(true);
    instance_->stopSequence(instance_->fade_);
    instance_->fade_ = instance_->startSequence(instance_->FadeTo(alpha));
}

Sequence FadeCanvas::FadeTo(float alpha) {
    Image& image = *fadeCanvas->getComponent<Image>();
    const Rgba c0 = image.color;
    for (float t = 0; t < 1; t += Time::deltaTime() / kFadeSeconds) {
        image.color = c0.withAlpha(c0.a + (alpha - c0.a) * t);
        co_await nextFrame();
    }
    image.color = c0.withAlpha(alpha);
    if (alpha == 0) fadeCanvas->setActive(false);
}

namespace {
const ComponentRegistration<FadeCanvas> registration{"FadeCanvas", [](FieldList<FadeCanvas>&) {}};
const ClassStateReset reset{[] { FadeCanvas::fadeCanvas = nullptr; }};
} // namespace

} // namespace tavi
