/*
 * Runs one alpha fade at a time on the scene's full-screen image. start() puts the component and
 * the image's object in class-wide fields and then clears the screen; the static CanvasFader()
 * reaches both through those fields, so callers need no reference, and leaves the work to the
 * FadeTo() sequence.
 */
#include "scenes/fade_canvas.hpp"

#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"

namespace tavi {

void FadeCanvas::start() {
    instance_ = this;
    fadeCanvas = object().scene().find("FadeCanvas");
    if (!fadeCanvas || !fadeCanvas->getComponent<Image>())
        Log::error("FadeCanvas on '" + object().path() + "': the scene has no image named FadeCanvas");
    CanvasFader(0);
}

void FadeCanvas::CanvasFader(float alpha) {
    FadeCanvas* fader = instance_.get();
    if (!fader || !fadeCanvas || !fadeCanvas->getComponent<Image>()) return;
    // A finished fade to 0 leaves the object inactive, so it has to be active again before a fade
    // to 1 can be seen.
    if (alpha == 1) fadeCanvas->setActive(true);
    // Stopped first so that two sequences never write the same colour; the new one sets out from
    // whatever alpha the old one had reached.
    fader->stopSequence(fader->fade_);
    fader->fade_ = fader->startSequence(fader->FadeTo(alpha));
}

Sequence FadeCanvas::FadeTo(float alpha) {
    SceneObject& canvas = *fadeCanvas.get();
    Image& image = *canvas.getComponent<Image>();
    const Rgba c0 = image.color;
    for (float t = 0; t < 1; t += Time::deltaTime() / kFadeSeconds) {
        image.color = c0.withAlpha(c0.a + (alpha - c0.a) * t);
        co_await nextFrame();
    }
    // The loop ends without drawing t at 1, so the exact target is set here.
    image.color = c0.withAlpha(alpha);
    if (alpha == 0) canvas.setActive(false);
}

namespace {
const ComponentRegistration<FadeCanvas> registration{"FadeCanvas", [](FieldList<FadeCanvas>&) {}};
} // namespace

} // namespace tavi
