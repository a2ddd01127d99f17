/*
 * Registers a builder that fills a scene with sample objects, first the world and then the UI.
 * Small helpers create an object, place it, attach its component and return a reference, so that
 * callers set only what differs from the defaults. Art and sound are looked up by name while the
 * scene is being built, not at registration, so Assets must be able to supply them by then.
 */
#include "showcase_scene.hpp"

#include "platform/assets.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/tilemap_renderer.hpp"
#include "platform/tilemap.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tavi::app {
namespace {

SpriteRef sprite(const char* name) { return Assets::sprites().get(name); }

// Material, tint, flip and mask interaction keep the component's defaults unless the caller
// changes them through the returned reference.
SpriteRenderer& addSprite(Scene& s, const char* name, const char* art, Vec3 position, int order) {
    auto& o = s.createObject(name);
    o.setLocalPosition(position);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = sprite(art);
    r.sortingOrder = order;
    return r;
}

// One point serves as both anchors and as the pivot, so `size` is the plain size and `position`
// the offset from that point of the parent. Anchor {0, 1} with {24, -24} puts the top left corner
// 24 units in and 24 down.
RectTransform& uiObject(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = parent.createChild(name).addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return rt;
}

// Rows hang from the parent's top left corner. At x 24 a 520-wide row ends at 544, inside the
// 560-wide panel; the third, at -140 and 60 high, ends at -200 of 220.
Text& addText(SceneObject& parent, const char* name, Vec2 position, const char* text, const char* font, int size) {
    auto& label = uiObject(parent, name, {0, 1}, position, {520, 60}).object().addComponent<Text>();
    label.text = text;
    label.font = font;
    label.fontSize = size;
    label.color = {0.30f, 0.25f, 0.35f, 1};
    label.alignment = TextAlignment::MiddleLeft;
    return label;
}

// The island: a diamond of grass blocks, lit by the lights.
void buildIsland(Scene& s) {
    auto& island = s.createObject("Island");
    auto& map = island.addComponent<Tilemap>();
    map.cellSize = {8, 4};
    auto grass = std::make_shared<Tile>();
    grass->sprite = sprite("showcase_grass_tile");
    // Both ends are included, so this fills 7 by 7 = 49 cells, all sharing one Tile.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) map.setTile({x, y, 0}, grass);
    auto& drawn = island.addComponent<TilemapRenderer>();
    drawn.material = SpriteMaterial::Lit;
}

void buildWorld(Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    // An orthographic size of 20 is half the view's height, so from y 2 the camera sees y -18 to
    // 22.
    cam.setLocalPosition({0, 2, -10});
    cam.addComponent<Camera>().orthographicSize = 20;

    auto& sky = s.createObject("Global Light").addComponent<Light2D>();
    sky.type = Light2D::Type::Global;
    sky.color = {0.75f, 0.78f, 0.95f, 1};
    sky.intensity = 0.55f;

    buildIsland(s);

    // Lit on the left, unlit on the right, both beside the lantern's light.
    addSprite(s, "Lit Tree", "showcase_tree", {-12.8f, 0.8f, 0}, 2).material = SpriteMaterial::Lit;
    addSprite(s, "Unlit Tree", "showcase_tree", {12.8f, 0.8f, 0}, 2);
    addSprite(s, "Lantern", "showcase_lantern", {0, 15.2f, 0}, 6);
    // Both trees stand 12.8 across and 9.6 below this light, 16 units away: past the inner radius
    // of 4 but within the outer 20. Only their material tells them apart.
    auto& lamp = s.createObject("Lantern Light");
    lamp.setLocalPosition({0, 10.4f, 0});
    auto& light = lamp.addComponent<Light2D>();
    light.color = {1.0f, 0.85f, 0.55f, 1};
    light.intensity = 1.2f;
    light.innerRadius = 4;
    light.outerRadius = 20;

    // Tavi and her mirror image, faded and tinted.
    addSprite(s, "Tavi", "showcase_girl", {-3.2f, -2.4f, 0}, 4);
    auto& mirror = addSprite(s, "Mirror Tavi", "showcase_girl", {3.2f, -2.4f, 0}, 4);
    mirror.flipX = true;
    mirror.color = {0.7f, 0.85f, 1.0f, 0.6f};

    // Three stars overlapping in sorting order, the middle one on top.
    addSprite(s, "Star Back", "showcase_star", {-25.6f, -10.4f, 0}, 3).color = {1, 0.6f, 0.6f, 1};
    // Order 5 lifts this star over the next one, which is created later but has order 4.
    addSprite(s, "Star Front", "showcase_star", {-23.2f, -12, 0}, 5).color = {0.6f, 1, 0.7f, 1};
    addSprite(s, "Star Middle", "showcase_star", {-20.8f, -10.4f, 0}, 4).color = {0.6f, 0.7f, 1, 1};

    // A star seen only through a round window.
    auto& window = s.createObject("Round Window");
    window.setLocalPosition({20, 12, 0});
    // The circle spans x 17.6 to 22.4. The framed star is centred at 21.6, off the middle, so its
    // right side is cut at the rim.
    window.addComponent<SpriteMask>().addCircle({0, 0}, 2.4f);
    auto& framed = addSprite(s, "Framed Star", "showcase_star", {21.6f, 12, 0}, 7);
    framed.maskInteraction = MaskInteraction::VisibleInsideMask;
    framed.color = {1, 0.8f, 0.4f, 1};
    // With no mask interaction set, this one is drawn whole, faint and beneath the framed star
    // (order 1 against 7).
    addSprite(s, "Window Ring", "showcase_star", {20, 12, 1}, 1).color = {1, 1, 1, 0.25f};
}

void buildUi(Scene& s) {
    auto& canvasObject = s.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    // The UI positions and sizes below are laid out for a 1280 x 720 canvas.
    canvasObject.addComponent<CanvasScaler>().referenceResolution = {1280, 720};

    auto& panel = uiObject(canvasObject, "Panel", {0, 1}, {24, -24}, {560, 220}).object();
    panel.addComponent<Image>().sprite = sprite("showcase_panel");
    addText(panel, "English", {24, -20}, "Hello, Tavi! Sweet dreams.", "DejaVuSans", 28);
    addText(panel, "German", {24, -80}, "Grüß dich, Tavi! Schöne Träume.", "DejaVuSans", 28);
    addText(panel, "Czech", {24, -140}, "Ahoj, Tavi! Příjemné sny, děťátko.", "KaushanScript-Regular", 30);

    auto& buttonObject = uiObject(canvasObject, "Note Button", {1, 0}, {-24, 24}, {220, 80}).object();
    buttonObject.addComponent<Image>().sprite = sprite("showcase_button");
    auto& note = buttonObject.addComponent<AudioSource>();
    note.setClip(Assets::clip("harp_C2"));
    note.setPlayOnAwake(true);
    // The listener holds a reference to the AudioSource, so the source must stay on this object as
    // long as the button can be clicked. Play-on-awake also sounds the note once without a click.
    buttonObject.addComponent<Button>().addListener([&note] { note.play(); });
    // Centred on the button, 200 x 60 inside 220 x 80 leaves a margin of 10 on each side.
    auto& caption = uiObject(buttonObject, "Caption", {0.5f, 0.5f}, {0, 0}, {200, 60}).object().addComponent<Text>();
    caption.text = "Play a note";
    caption.fontSize = 26;
    caption.color = {0.15f, 0.22f, 0.36f, 1};
    caption.alignment = TextAlignment::MiddleCenter;
}

} // namespace

// The lambda captures nothing, so each run depends only on the scene it is given and on Assets.
void registerShowcaseScene(Engine& engine) {
    engine.registerScene(kShowcaseSceneIndex, [](Scene& s) {
        buildWorld(s);
        buildUi(s);
    });
}

} // namespace tavi::app
