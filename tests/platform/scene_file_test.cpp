/*
 * Loads scenes from JSON text and checks the objects, fields and references that come out, or the
 * message of the SceneLoadError when loading fails. Gadget is a component made for these tests and
 * registered by name, so the JSON can set members of many types. The fixture writes a small
 * content root with a prefab and a sprite to a temporary directory and points the process-wide
 * AssetPaths and Assets at it. Tests add further prefab or scene files there before they load, and
 * TearDown puts the old roots back.
 */
#include "platform/asset_paths.hpp"
#include "platform/assets.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tavi {
namespace {

enum class Mood { Calm, Busy };

// The defaults matter: a field the JSON leaves out is expected to keep its value, and the pointers
// stay null until the loader resolves the paths given for them.
struct Gadget : Component {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Rgba tint;
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::array<Vec2, 2> corners{};
    SceneObject* target = nullptr;
    std::vector<SceneObject*> others;
    // The JSON gives the path of an object, and the loader stores the Gadget found on it; an
    // object without one is a load error.
    Gadget* partner = nullptr;
    SpriteRef look;
    int hidden() const { return secret_; }
    // Multiplies by ten so that a value written through the setter can be told from one written
    // straight to the member: 4 in the file must read back as 40.
    void setHidden(int v) { secret_ = v * 10; }

private:
    int secret_ = 0;
};

// Built during static initialisation, before main runs any test, so the type is known by the first
// load. The strings are the keys used in the JSON, in error messages and in the dump; renaming one
// means changing the expectations below.
const ComponentRegistration<Gadget> registration{"Gadget", [](FieldList<Gadget>& f) {
    f.add("count", &Gadget::count)
        .add("speed", &Gadget::speed)
        .add("on", &Gadget::on)
        .add("label", &Gadget::label)
        .add("size", &Gadget::size)
        .add("offset", &Gadget::offset)
        .add("tint", &Gadget::tint)
        .add("steps", &Gadget::steps)
        .add("corners", &Gadget::corners)
        .add("target", &Gadget::target)
        .add("others", &Gadget::others)
        .add("partner", &Gadget::partner)
        .add("look", &Gadget::look)
        .add("hidden", &Gadget::hidden, &Gadget::setHidden)
        .addEnum("mood", &Gadget::mood, {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
}};

// A content root of its own with a prefab and a sprite.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        root = std::filesystem::temp_directory_path() / ("tavi-scenefile-" + std::to_string(::getpid()));
        // The directories must come first, as an ofstream does not create missing ones.
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "art");
        // The comment inside is deliberate: prefab files may contain them. Counts 1 and 2 tell the
        // lamp's Gadget from the bulb's.
        write("prefabs/lamp.json", R"({
            // a lamp with a bulb
            "name": "Lamp", "components": [{"type": "Gadget", "count": 1, "label": "lamp"}],
            "children": [{"name": "Bulb", "components": [{"type": "Gadget", "count": 2}]}]
        })");
        write("art/dot.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
        // The old roots are saved before they are replaced, and the sprite library comes last
        // because it is handed the new roots when it is built.
        saved = AssetPaths::roots();
        AssetPaths::setRoots({root});
        Assets::setSprites(std::make_unique<SpriteLibrary>(100.0f, AssetPaths::roots()));
    }
    // Undoes SetUp in reverse: the sprite library goes first, then the roots, and the files last.
    // Leaving the roots in place would point later tests in this process at a deleted directory.
    void TearDown() override {
        Assets::setSprites(nullptr);
        AssetPaths::setRoots(saved);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader reads it.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    std::filesystem::path root;
    std::vector<std::filesystem::path> saved;
    Scene scene{1};
};

TEST_F(SceneFileTest, LoadsEveryFieldKindAndResolvesReferences) {
    SceneFiles::loadText(R"({"objects": [
        {"name": "A", "tag": "Interact", "layer": "Ground", "position": [1, 2, 3], "rotation": 90, "scale": 2,
         "components": [{"type": "Gadget", "count": 7, "speed": 1.5, "on": true, "label": "hi",
                         "size": [1, 2], "offset": [1, 2], "tint": "#ff000080", "mood": "Busy",
                         "steps": [1, 2, 3], "corners": [[0, 0], [1, 1]], "target": "B/C",
                         "others": ["/B", "./Kid"], "partner": "B", "look": "dot", "hidden": 4}],
         "children": [{"name": "Kid", "active": false}]},
        {"name": "B", "components": [{"type": "Gadget"}], "children": [{"name": "C"}]}
    ]})",
                         "test.json", scene);
    SceneObject* a = scene.find("A");
    // Fatal, because the lines after it dereference the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Interact");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 2, 3}));
    // A single number for rotation turns about z, and a single number for scale applies to all
    // three axes.
    EXPECT_EQ(a->localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(scene.find("Kid")->activeSelf());
    const Gadget& g = *a->getComponent<Gadget>();
    EXPECT_EQ(g.count, 7);
    EXPECT_FLOAT_EQ(g.speed, 1.5f);
    EXPECT_TRUE(g.on);
    EXPECT_EQ(g.label, "hi");
    // Two numbers are enough for a Vec3; z becomes 0.
    EXPECT_EQ(g.offset, (Vec3{1, 2, 0}));
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(g.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(g.mood, Mood::Busy);
    EXPECT_EQ(g.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.corners[1], (Vec2{1, 1}));
    // A is written before B in the file, so paths can only be resolved once the later objects
    // exist.
    EXPECT_EQ(g.target, scene.find("C"));
    // A leading slash starts at the scene's roots, and "./" at the object that holds the
    // component.
    EXPECT_EQ(g.others, (std::vector<SceneObject*>{scene.find("B"), scene.find("Kid")}));
    EXPECT_EQ(g.partner, scene.find("B")->getComponent<Gadget>());
    ASSERT_TRUE(g.look);
    EXPECT_EQ(g.look->name, "dot");
    EXPECT_EQ(g.hidden(), 40);  // through the setter
}

TEST_F(SceneFileTest, PrefabWithOverridesOfFieldsAndChildren) {
    SceneFiles::loadText(R"({"objects": [
        {"prefab": "lamp", "name": "Lamp1", "position": [5, 0],
         "set": {"Gadget": {"label": "first"}},
         "children": {"Bulb": {"active": false, "set": {"Gadget": {"count": 9}}}},
         "add": [{"name": "Shade"}]},
        {"prefab": "lamp"}
    ]})",
                         "rooms.json", scene);
    SceneObject* lamp1 = scene.find("Lamp1");
    ASSERT_NE(lamp1, nullptr);
    EXPECT_EQ(lamp1->localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(lamp1->getComponent<Gadget>()->label, "first");
    // An override sets only the fields it names, so the label changes while the count stays.
    EXPECT_EQ(lamp1->getComponent<Gadget>()->count, 1);  // kept from the prefab
    EXPECT_EQ(lamp1->findChild("Bulb")->getComponent<Gadget>()->count, 9);
    EXPECT_FALSE(lamp1->findChild("Bulb")->activeSelf());
    EXPECT_NE(lamp1->findChild("Shade"), nullptr);
    // The second instance is untouched by the first one's overrides.
    SceneObject* lamp = scene.find("Lamp");
    // The first instance was renamed to Lamp1, so "Lamp" finds the second. Its values show that
    // overrides go to the instance and not to a shared prefab.
    EXPECT_EQ(lamp->getComponent<Gadget>()->label, "lamp");
    EXPECT_EQ(lamp->findChild("Bulb")->getComponent<Gadget>()->count, 2);
    EXPECT_TRUE(lamp->findChild("Bulb")->activeSelf());
}

TEST_F(SceneFileTest, LoadErrorsNameFileObjectAndField) {
    // The expected text is looked for anywhere in the message, so some entries leave out the file
    // and object. Array positions count from 0: the "x" in [1, "x"] is reported as steps[1].
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "bad.json: A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "colour": 1}]}]})", "bad.json: A: Gadget.colour: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": "x"}]}]})", "bad.json: A: Gadget.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "steps": [1, "x"]}]}]})", "bad.json: A: Gadget.steps[1]: expected a whole number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Gadget", "target": "Ghost"}]}]}]})", "bad.json: A/B: Gadget.target: no object 'Ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": "A/K"}]}, {"name": "K"}]})", "Gadget.partner: no object 'A/K'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": "/K"}]}, {"name": "K"}]})", "Gadget.partner: '/K' has no component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "look": "nosuch"}]}]})", "bad.json: A: Gadget.look: no sprite 'nosuch'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mood": "Sad"}]}]})", "Gadget.mood: expected one of Calm, Busy"},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "bad.json: A: layer: unknown layer"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "bad.json: A: unknown key \"colour\""},
        {R"({"objects": [{"prefab": "ghost"}]})", "bad.json: prefab: no prefab \"ghost\""},
        {R"({"objects": [{"prefab": "lamp", "children": {"Wick": {}}}]})", "bad.json: Lamp: children: the prefab has no child \"Wick\""},
        {R"({"objects": [{"tag": "x"}]})", "bad.json: an object needs a \"name\""},
        {R"({"objects": [ {"name": "A"}, ]})", "bad.json: not valid JSON"},
        {R"({"things": []})", "bad.json: expected {\"objects\": [...]}"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so objects left by one failed load cannot serve as targets in
        // the next.
        Scene fresh{2};
        try {
            SceneFiles::loadText(c.json, "bad.json", fresh);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The fault is in the prefab, so the message must name broken.json and not the scene that uses it.
// A count of 1.5 is refused rather than cut to 1.
TEST_F(SceneFileTest, PrefabErrorsNameThePrefabFile) {
    write("prefabs/broken.json", R"({"name": "Broken", "components": [{"type": "Gadget", "count": 1.5}]})");
    try {
        SceneFiles::loadText(R"({"objects": [{"prefab": "broken"}]})", "scene.json", scene);
        FAIL();
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json: Broken: Gadget.count"), std::string::npos) << e.what();
    }
}

// Objects nested depth deep, each the only child of the one before.
std::string nestedObjects(int depth) {
    std::string json;
    // The innermost object gets an empty children array. Depth 2 gives one object N that holds
    // another N, whose children are [].
    for (int i = 0; i < depth; ++i) json += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) json += "]}";
    return R"({"objects": [)" + json + "]}";
}

// A field value of arrays in arrays.
std::string nestedArray(int depth) {
    // Depth 2 gives "steps": [[]]; the brackets are built by repeating one character, so no
    // recursion is needed here.
    return R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "steps": )" +
           std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
           "}]}]}";
}

// Files that would send a loader round in circles or down past the stack end
// fail to load with a message, however deep they go.
TEST_F(SceneFileTest, PrefabCyclesAndDeepNestingAreLoadErrors) {
    write("prefabs/self.json", R"({"prefab": "self"})");
    write("prefabs/ping.json", R"({"name": "Ping", "children": [{"prefab": "pong"}]})");
    // pong gives no name of its own and takes "Lamp" from the lamp prefab, which is why the path
    // in the expected message reads Room/Ping/Lamp.
    write("prefabs/pong.json", R"({"prefab": "lamp", "add": [{"prefab": "ping"}]})");
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    // Two limits are at work. Each nested object adds two levels of values, itself and its
    // children array, on top of the outer two: 257 objects make 516 levels, under 1024, so the
    // object limit answers, while 20,000 make 40,002 and the value limit does.
    const Case cases[] = {
        {"a prefab including itself", R"({"objects": [{"prefab": "self"}]})",
         "self.json: prefab: prefabs include each other in a cycle: \"self\" -> \"self\""},
        {"two prefabs including each other", R"({"objects": [{"name": "Room", "children": [{"prefab": "ping"}]}]})",
         "pong.json: Room/Ping/Lamp: prefab: prefabs include each other in a cycle: \"ping\" -> \"pong\" -> \"ping\""},
        {"objects 257 deep", nestedObjects(257), "objects nested deeper than 256 levels"},
        {"objects 20,000 deep", nestedObjects(20000), "bad.json: values nested deeper than 1024 levels"},
        {"arrays 100,000 deep", nestedArray(100000), "bad.json: values nested deeper than 1024 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh{2};
        try {
            SceneFiles::loadText(c.json, "bad.json", fresh);
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // 256 levels still load.
    SceneFiles::loadText(nestedObjects(256), "deep.json", scene);
    const SceneObject* o = &scene.root(0);
    // Starts at 1 for the root. The walk ends at the innermost object, which has no child, so 256
    // shows that no level was lost.
    int depth = 1;
    for (; o->childCount() == 1; o = &o->child(0)) ++depth;
    EXPECT_EQ(depth, 256);
}

TEST_F(SceneFileTest, PrefabsMayReferToEachOther) {
    write("prefabs/switch.json", R"({"name": "Switch", "components": [{"type": "Gadget", "target": "Lamp/Bulb"}]})");
    // The switch comes first and points into the lamp's instance, so its target must wait until
    // both prefabs are in the scene.
    SceneFiles::loadText(R"({"objects": [{"prefab": "switch"}, {"prefab": "lamp"}]})", "room.json", scene);
    EXPECT_EQ(scene.find("Switch")->getComponent<Gadget>()->target, scene.find("Bulb"));
}

TEST_F(SceneFileTest, DumpShowsTreeComponentsAndFields) {
    SceneFiles::loadText(R"({"objects": [{"prefab": "lamp", "set": {"Gadget": {"label": "x", "mood": "Busy"}}}]})",
                         "d.json", scene);
    const std::string dump = SceneFiles::dump(scene);
    // Each level indents by two spaces: Lamp's component stands at 2 and its fields at 6, and for
    // Bulb, one level down, the same lines stand at 4 and 8. Strings are quoted, enum values are
    // written by their registered names.
    EXPECT_NE(dump.find("Lamp position=[0, 0, 0]\n  + Gadget\n      count = 1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      label = \"x\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      mood = Busy\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Bulb position=[0, 0, 0]\n    + Gadget\n        count = 2\n"), std::string::npos) << dump;
}

// The number before the dash is the key, so gaps are allowed and notes.json, which has none, is
// left out. With two entries, at(12) can only be a lookup by that number and not by position.
TEST_F(SceneFileTest, SceneFilesByBuildIndex) {
    std::filesystem::create_directories(root / "scenes");
    write("scenes/0-title.json", R"({"objects": []})");
    write("scenes/12-garden.json", R"({"objects": []})");
    write("scenes/notes.json", R"({"objects": []})");
    const auto files = SceneFiles::sceneFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at(12).filename(), "12-garden.json");
}

} // namespace
} // namespace tavi
