/*
 * Loads small scenes from JSON text and checks both outcomes: the values the drawing components
 * hold afterwards, and the SceneLoadError a bad description raises. No frame is drawn, so the
 * tests need no render device and read the components straight from the scene.
 */
#include "render_fixture.hpp"

#include "platform/render/light2d.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/tilemap_renderer.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"

namespace tavi::render_test {
namespace {

TEST(RenderSceneFile, DrawingComponentsLoadFromSceneFiles) {
    Scene scene{3};
    SceneFiles::loadText(R"({"objects": [
        {"name": "Arc", "components": [{"type": "SpriteRenderer", "sprite": "demo_disc", "color": [1, 0.5, 0, 0.8],
                                        "flipX": true, "sortingOrder": 3, "material": "Lit",
                                        "maskInteraction": "VisibleInsideMask"}]},
        {"name": "Mask", "components": [{"type": "SpriteMask", "backSortingOrder": 2, "frontSortingOrder": 4,
                                         "circles": [{"center": [1, 0], "radius": 2}, {"radius": 0.5}],
                                         "polygons": [[[0, 0], [1, 0], [0, 1]]]}]},
        {"name": "Lamp", "components": [{"type": "Light2D", "lightType": "Global", "color": "#ff8000",
                                         "intensity": 0.91, "innerRadius": 1, "outerRadius": 6, "falloff": 2}]},
        {"name": "Ground", "components": [{"type": "Tilemap"}, {"type": "TilemapRenderer", "sortingOrder": -1,
                                           "material": "Lit", "color": [0.5, 0.5, 0.5]}]}
    ]})",
                         "render.json", scene);
    const auto& arc = *scene.find("Arc")->getComponent<SpriteRenderer>();
    EXPECT_EQ(arc.sprite->name, "demo_disc");
    EXPECT_EQ(arc.color, (Rgba{1, 0.5f, 0, 0.8f}));
    EXPECT_TRUE(arc.flipX);
    EXPECT_EQ(arc.sortingOrder, 3);
    EXPECT_EQ(arc.material, SpriteMaterial::Lit);
    EXPECT_EQ(arc.maskInteraction, MaskInteraction::VisibleInsideMask);

    const auto& mask = *scene.find("Mask")->getComponent<SpriteMask>();
    // The range leaves out its back order and takes in its front one: with 2 and 4, order 4 is
    // masked and 2 is not.
    EXPECT_TRUE(mask.affects(4));
    EXPECT_FALSE(mask.affects(2));
    // Stops the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(mask.circles().size(), 2u);
    EXPECT_EQ(mask.circles()[0].center, (Vec2{1, 0}));
    // This circle gives no centre and gets the origin; a radius must be given, as the error cases
    // below show.
    EXPECT_EQ(mask.circles()[1].center, (Vec2{0, 0}));
    EXPECT_EQ(mask.circles()[1].radius, 0.5f);
    ASSERT_EQ(mask.polygons().size(), 1u);
    EXPECT_EQ(mask.polygons()[0][2], (Vec2{0, 1}));

    const auto& light = *scene.find("Lamp")->getComponent<Light2D>();
    EXPECT_EQ(light.type, Light2D::Type::Global);
    // Hex 80 is 128, so green is 128 / 255, about 0.502, and not exactly a half.
    EXPECT_NEAR(light.color.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(light.intensity, 0.91f);
    EXPECT_FLOAT_EQ(light.outerRadius, 6);
    EXPECT_FLOAT_EQ(light.falloff, 2);

    const auto& ground = *scene.find("Ground")->getComponent<TilemapRenderer>();
    EXPECT_EQ(ground.sortingOrder, -1);
    EXPECT_EQ(ground.material, SpriteMaterial::Lit);
    // Non-null shows the renderer is linked to a Tilemap, here the one listed before it on the
    // same object.
    EXPECT_NE(ground.tilemap(), nullptr);
}

TEST(RenderSceneFile, BadShapesAndNamesAreLoadErrors) {
    // In the first case the corner (1, 0.2) dents the right side inwards, so the outline turns the
    // other way there and is not convex.
    const struct {
        const char* component;
        // A fragment to be found anywhere in the message, so a case may leave out the file and
        // object or stop before the end.
        const char* says;
    } cases[] = {
        {R"({"type": "SpriteMask", "polygons": [[[0, 0], [2, 0], [1, 0.2], [2, 2], [0, 2]]]})",
         "bad.json: M: SpriteMask.polygons: SpriteMask on 'M': polygon 0 is not convex"},
        {R"({"type": "SpriteMask", "circles": [{"center": [0, 0]}]})",
         "bad.json: M: SpriteMask.circles: expected {"},
        {R"({"type": "SpriteMask", "circles": [{"radius": -1}]})",
         "SpriteMask.circles: SpriteMask on 'M': circle radius"},
        {R"({"type": "SpriteRenderer", "maskInteraction": "Inside"})",
         "bad.json: M: SpriteRenderer.maskInteraction: expected one of None, VisibleInsideMask, "
         "VisibleOutsideMask"},
        {R"({"type": "Light2D", "lightType": "Spot"})",
         "bad.json: M: Light2D.lightType: expected one of Global, Point"},
        {R"({"type": "SpriteRenderer", "sprite": "demo_nothing"})",
         "SpriteRenderer.sprite: no sprite 'demo_nothing'"},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case, so nothing a failed load left behind reaches the next one.
        Scene scene{4};
        try {
            SceneFiles::loadText(std::string{R"({"objects": [{"name": "M", "components": [)"} +
                                     c.component + "]}]}",
                                 "bad.json", scene);
            // Reached only when the bad text loads. The failure is not fatal, so the remaining
            // cases still run; an exception of an unrelated type would escape the catch and end
            // the test.
            ADD_FAILURE() << "loaded: " << c.component;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tavi::render_test
