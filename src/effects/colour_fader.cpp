/*
 * Runs one colour fade after another on the object's image, or on its light when it has no image.
 * An update that finds no fade running picks the next target and starts a sequence; colourChanging
 * holds off further picks until that sequence ends.
 */
#include "effects/colour_fader.hpp"

#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/light2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"

namespace tavi {

void ColourFader::start() {
    pentagonImage = object().getComponent<Image>();
    imageNull = pentagonImage == nullptr;
    if (imageNull) pentagonLight = object().getComponent<Light2D>();
    if (imageNull && !pentagonLight) {
        Log::error("ColourFader on '" + object().path() + "': needs an Image or a Light2D");
        return;
    }
    // The first fade sets out from the object's own colour, since update copies newColor into
    // oldColor.
    oldColor = newColor = current();
    colours = useDarkerColours ? kDarker : kNormal;
    // The palettes are opaque; without this a translucent object would fade to full alpha.
    for (Rgba8& c : colours) c.a = newColor.a;
}

void ColourFader::update() {
    if (colourChanging || (imageNull && !pentagonLight)) return;
    oldColor = newColor;
    newColor = colours[static_cast<std::size_t>(Random::range(0, static_cast<int>(colours.size())))];
    colourChanging = true;
    startSequence(FadeToNext());
}

Sequence ColourFader::FadeToNext() {
    for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
        show(Lerp(oldColor, newColor, t));
        co_await nextFrame();
    }
    // The loop ends before t = 1 is shown, so the exact target is written here.
    show(newColor);
    colourChanging = false;
}

Rgba8 ColourFader::current() const {
    return Rgba8::From(imageNull ? pentagonLight->color : pentagonImage->color);
}

void ColourFader::show(Rgba8 colour) {
    (imageNull ? pentagonLight->color : pentagonImage->color) = colour.toRgba();
}

namespace {
const ComponentRegistration<ColourFader> registration{"ColourFader", [](FieldList<ColourFader>& f) {
    f.add("useDarkerColours", &ColourFader::useDarkerColours);
}};
} // namespace

} // namespace tavi
