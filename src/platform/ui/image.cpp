/*
 * Draws a sprite or a flat colour into a UI rect. drawnRect() settles the area, shown() obtains
 * the sprite and its pixels for that area, and drawUi() hands the painter the quad. drawAhead()
 * takes the same first two steps without submitting a quad, while passUi() only tells the painter
 * the area and sprite. All three do nothing when the colour is fully transparent.
 */
#include "platform/ui/image.hpp"

#include "platform/assets.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

Rect Image::drawnRect(const Rect& rect) const {
    // Sizes of zero or less leave here, before they could become divisors below.
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 ||
        rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteAspect =
        static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const RectTransform* rt = object().getComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    Rect out = rect;
    // A square sprite in a 200 x 100 rect: 2 > 1, so the width becomes 100 and, with pivot x 0.5,
    // the left edge moves in by 50. A pivot x of 0 would keep it in place.
    if (rect.width / rect.height > spriteAspect) {
        out.width = rect.height * spriteAspect;
        out.x += (rect.width - out.width) * pivot.x;
    } else {
        out.height = rect.width / spriteAspect;
        out.y += (rect.height - out.height) * pivot.y;
    }
    return out;
}

SpriteRef Image::shown(UiPainter& painter, const Rect& drawn) const {
    // A library sprite gets its pixels when first drawn, at the size it is drawn.
    SpriteRef out = painter.drawnAt(drawn, sprite);
    if (out && !out->bitmap) out = Assets::sprites().withPixels(out);
    return out;
}

void Image::drawAhead(UiPainter& painter, const Rect& rect) {
    if (color.a > 0) shown(painter, drawnRect(rect));
}

void Image::drawUi(UiPainter& painter, const Rect& rect) {
    if (color.a <= 0) return;
    const Rect drawn = drawnRect(rect);
    const SpriteRef picture = shown(painter, drawn);
    const Bitmap* bitmap = picture ? picture->bitmap.get() : nullptr;
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
        // Without usable pixels the colour fills the whole rect, even if preserveAspect had shrunk
        // the drawn area.
        painter.quad(object(), rect, color, nullptr);
        return;
    }
    const float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
    // The sprite can be one part of a larger bitmap: 64 pixels wide at x 128 of 256 gives u 0.5
    // and a width of 0.25.
    const Rect uv{picture->x / w, picture->y / h, picture->width / w, picture->height / h};
    painter.quad(object(), drawn, color, picture->bitmap, uv);
}

void Image::passUi(UiPainter& painter, const Rect& rect) {
    if (color.a > 0) painter.passedAt(drawnRect(rect), sprite);
}

namespace {
const ComponentRegistration<Image> registration{"Image", [](FieldList<Image>& f) {
    f.add("sprite", &Image::sprite)
        .add("color", &Image::color)
        .add("preserveAspect", &Image::preserveAspect)
        .add("raycastTarget", &Image::raycastTarget);
}};
} // namespace

} // namespace tavi
