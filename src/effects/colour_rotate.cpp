/*
 * Runs two independent sequences on one light: its colour changes a channel at a time without
 * pause, while its intensity fades up when Tavi comes near and down when he goes far. The update
 * starts both, and the flags they share with it keep a sequence from being started again on each
 * frame.
 */
#include "effects/colour_rotate.hpp"

#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/log.hpp"
#include "platform/render/light2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi {

void ColourRotate::start() {
    lightComponent = object().getComponent<Light2D>();
    lightReveal = object().getComponent<AudioSource>();
    if (!lightComponent) Log::error("ColourRotate on '" + object().path() + "': needs a Light2D");
    currColour = colourDark;
    if (lightComponent) lightComponent->intensity = 0;
    someLightActive = false;
}

void ColourRotate::update() {
    if (!lightComponent) return;
    if (!colourChanging) startSequence(ColourStep());
    const float distance = Distance(Vec3(TaviController::TavisPosition), object().position());
    // Two thresholds keep the light from flickering at a single border: between them it stays as
    // it is. someLightActive remains set until a fade-out has finished, so coming back early
    // relights only after full dark.
    if (!intensityDown) {
        if (distance > kFar) startIntensityChange(kOnIntensity, 0);
    } else if (distance < kNear && !someLightActive) {
        someLightActive = true;
        startIntensityChange(0, kOnIntensity);
    }
}

Sequence ColourRotate::ColourStep() {
    colourChanging = true;
    const Rgba8 from = Rgba8::From(lightComponent->color);
    Rgba8 to = from;
    // Clamped before the cast, which would wrap: 300 gives 255 here, not 44.
    const auto value = static_cast<std::uint8_t>(std::clamp(currColour, 0, 255));
    switch (currComponent) {
    case ColourComponent::R: to.r = value; currComponent = ColourComponent::G; break;
    case ColourComponent::G: to.g = value; currComponent = ColourComponent::B; break;
    case ColourComponent::B: to.b = value; currComponent = ColourComponent::R; break;
    }
    to.a = 255;
    // Two levels over three channels repeat after six steps. From R and dark: R dark, G light, B
    // dark, R light, G dark, B light.
    currColour = currColour == colourDark ? colourLight : colourDark;
    for (float t = 0; t < 1; t += kColourRate * Time::deltaTime()) {
        lightComponent->color = Lerp(from, to, t).toRgba();
        co_await nextFrame();
    }
    lightComponent->color = to.toRgba();
    colourChanging = false;
}

void ColourRotate::startIntensityChange(float from, float to) {
    // Two fades at once would both write the intensity.
    if (intensityChange_) stopSequence(intensityChange_);
    intensityChange_ = startSequence(ChangeIntensity(from, to));
}

Sequence ColourRotate::ChangeIntensity(float from, float to) {
    lightComponent->setEnabled(true);
    if (lightReveal) {
        // The two sounds take turns; a clip that is neither counts as the hide sound.
        lightReveal->setClip(lightReveal->clip() == lightRevealSound ? lightHideSound : lightRevealSound);
        lightReveal->play();
    }
    // Turned at the start of the fade, not its end, so that update moves on to the opposite test
    // while the fade still runs.
    intensityDown = !intensityDown;
    for (float t = 0; t < 1; t += kIntensityRate * Time::deltaTime()) {
        lightComponent->intensity = Lerp(from, to, t);
        co_await nextFrame();
    }
    lightComponent->intensity = to;
    // Only a fade to exactly 0 ends here; it switches the light off and allows the next reveal.
    if (to == 0) {
        lightComponent->setEnabled(false);
        someLightActive = false;
    }
}

namespace {
const ComponentRegistration<ColourRotate> registration{"ColourRotate", [](FieldList<ColourRotate>& f) {
    f.add("colourDark", &ColourRotate::colourDark)
        .add("colourLight", &ColourRotate::colourLight)
        .add("intensityDown", &ColourRotate::intensityDown)
        .add("lightRevealSound", &ColourRotate::lightRevealSound)
        .add("lightHideSound", &ColourRotate::lightHideSound);
}};
} // namespace

} // namespace tavi
