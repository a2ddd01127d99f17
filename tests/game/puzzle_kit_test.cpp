// The rules every overlay and tappable gets from the kit: what a release
// reports, the opening release, completion, inherited fields, and the
// names and references a scene file is checked for.

#include "interaction/puzzle_bg.hpp"
#include "interaction/stone_interact.hpp"
#include "interaction_test_scene.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/physics/circle_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

using IC = InteractionController;

// Writes down every release it is given, by the names of the hits.
class RecordingOverlay : public PuzzleBG {
public:
    // One entry a release, in the order they came; the names inside keep the order of the hits.
    std::vector<std::vector<std::string>> releases;
    int frames = 0;

protected:
    // Returning true reports the release as used, which keeps onFrame from running in that frame.
    // The count in frames relies on this.
    bool onRelease(const std::vector<SceneObject*>& hits) override {
        std::vector<std::string> names;
        for (const SceneObject* o : hits) names.push_back(o->name());
        releases.push_back(names);
        return true;
    }
    void onFrame() override { ++frames; }
};

// Builds colliders that all lie under the overlay's centre: the world's, the overlay's own with
// its two parts, and those of an overlay nested in it. A single tap there could hit them all, so
// what reaches releases shows which ones the kit filters out.
class PuzzleKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [this](Scene& s) {
            test::addLockAndTavi(s);
            // The world under the overlay has a collider at the same point.
            s.createObject("WorldThing").addComponent<BoxCollider2D>().size = {50, 50};
            SceneObject& root = overlayObject(s, "KitBG", nullptr);
            overlay = &root.addComponent<RecordingOverlay>();
            s.createObject("PartA", &root).addComponent<BoxCollider2D>().size = {4, 4};
            // A circle next to the box shows that parts are found whatever the kind of their
            // collider.
            s.createObject("PartB", &root).addComponent<CircleCollider2D>().radius = 1;
            // An overlay inside this one keeps its parts to itself.
            SceneObject& inner = overlayObject(s, "InnerBG", &root);
            // Left showing, the inner overlay is active whenever its parent is. Its colliders are
            // then really under the tap, and their absence from the hits is not just because they
            // are hidden.
            inner.addComponent<RecordingOverlay>().hideOnStart = false;
            s.createObject("InnerPart", &inner).addComponent<BoxCollider2D>().size = {2, 2};
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }

    // The root has a collider of the sprite's size, which is why the overlay's own name comes
    // first among the hits.
    static SceneObject& overlayObject(Scene& s, const char* name, SceneObject* parent) {
        SceneObject& o = s.createObject(name, parent);
        o.addComponent<SpriteRenderer>().sprite = test::sizedSprite(16, 9);
        o.addComponent<BoxCollider2D>().size = {16, 9};
        return o;
    }

    // Takes Tavi's lock before showing the overlay, as the completion cases need a lock that can
    // be released or kept. The frame at the end gets the opening over with, so that a tap made
    // afterwards counts as one inside the overlay.
    void open() {
        IC::SetTaviInteractingTrue(false, false);
        overlay->object().setActive(true);
        driver.runFrames(1);
    }

    HeadlessDriver driver;
    RecordingOverlay* overlay = nullptr;
};

TEST_F(PuzzleKitTest, AReleaseReportsTheOverlaysOwnPartsInRayOrder) {
    open();
    driver.tap(overlay->object().position().xy());
    ASSERT_EQ(overlay->releases.size(), 1u);
    // The comparison is exact: WorldThing, InnerBG and InnerPart lie under the same point and must
    // not be listed, and a change of order fails too.
    EXPECT_EQ(overlay->releases[0], (std::vector<std::string>{"KitBG", "PartA", "PartB"}));
    // The tap was used up: the rest of that frame's work waits.
    const int frames = overlay->frames;
    driver.runFrames(1);
    EXPECT_EQ(overlay->frames, frames + 1);
}

TEST_F(PuzzleKitTest, TheReleaseThatOpensTheOverlayIsNotATapInsideIt) {
    const Vec2 at = overlay->object().position().xy();
    // The press happens while the overlay is still hidden, and only its release falls into the
    // time when the overlay is open.
    driver.press(at);
    driver.runFrames(1);
    driver.release();
    // Opened while that release is on its way, as a tappable opens it.
    IC::SetTaviInteractingTrue(false, false);
    overlay->object().setActive(true);
    // Two frames give the pending release time to arrive, so an empty list means it was ignored
    // and not merely late.
    driver.runFrames(2);
    EXPECT_TRUE(overlay->releases.empty());

    // The same point now counts, which shows that the overlay ignored the opening release alone
    // and did not stop listening.
    driver.tap(at);
    EXPECT_EQ(overlay->releases.size(), 1u);
}

// One way to complete a puzzle, and whether Tavi should still be locked when the overlay has
// closed.
struct Completion {
    const char* name;
    PuzzleBG::AfterCompletion after;
    bool lockAfterwards;
};

void PrintTo(const Completion& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from PuzzleKitTest.
class PuzzleKitCompletionTest : public PuzzleKitTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(PuzzleKitCompletionTest, CompletingSavesTheKeyAndClosesTheOverlay) {
    open();
    overlay->CompletePuzzle("TreeStonePuzzle", GetParam().after);
    // The lock is not released within the call that closes an overlay, so frames have to pass
    // before TaviInteracting is read.
    driver.runFrames(2);
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted("TreeStonePuzzle"));
    // The saved key and the closed overlay are the same for both ways of completing; only the lock
    // differs.
    EXPECT_FALSE(overlay->object().activeSelf());
    EXPECT_EQ(static_cast<bool>(IC::TaviInteracting), GetParam().lockAfterwards);
}

INSTANTIATE_TEST_SUITE_P(After, PuzzleKitCompletionTest,
                         ::testing::Values(Completion{"ReleaseTavi", PuzzleBG::AfterCompletion::ReleaseTavi, false},
                                           Completion{"KeepTaviHeld", PuzzleBG::AfterCompletion::KeepTaviHeld, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentRegistrationTest, ASubclassInheritsItsBasesFieldsBaseFirst) {
    const ComponentType* type = ComponentTypes::find("StoneInteract");
    // The lines below go through this pointer, so a missing type has to end the test here.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->field("displayDistance"), nullptr);
    EXPECT_NE(type->field("puzzleBG"), nullptr);
    std::vector<std::string> names;
    for (const FieldInfo* f : type->allFields()) names.push_back(f->name);
    // The list fixes the order as well as the names. Adding, renaming or moving a field in
    // StoneInteract or a class above it means changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"displayDistance", "measureDistanceFromInteract", "puzzleBG",
                                               "puzzleToCompleteName", "keepInventory", "waitsFor", "waitingBG"}));
}

// Each case changes one thing of the shipped tree stone; the load must fail
// and the message name the file, the object and the field.
struct BrokenScene {
    const char* name;
    // A single JSON member, pasted in as the last one of the tree stone's entry. It must balance
    // its own braces but not close the entry.
    const char* change;
    // Each piece must occur somewhere in the error text; their order and the words between them
    // are free.
    std::vector<std::string> message;
};

void PrintTo(const BrokenScene& b, std::ostream* os) { *os << b.name; }

class SceneCheckTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(SceneCheckTest, TheSceneIsRefusedWithWhereAndWhat) {
    HeadlessDriver driver;
    // The scene is only loaded and never entered, so the refusal has to come from the load itself.
    Scene scene(1);
    // The text stops after a comma inside the prefab's object. The change follows, and the closing
    // characters end that object, the list and the file, in that order.
    const std::string text = std::string(R"({"objects": [{"name": "Tavi"}, {"prefab": "camera"}, {"prefab": "home/tree_stone", )") +
                             GetParam().change + "}]}";
    try {
        SceneFiles::loadText(text, "broken.json", scene);
        FAIL() << "the scene loaded";
    } catch (const SceneLoadError& e) {
        for (const std::string& part : GetParam().message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

// A wrong reference can fail in two ways: NoSuchOverlay matches no object, while TreeBarkHint is
// refused for being no overlay. The last case sets waitsFor, yet the message must name waitingBG,
// the field that is needed along with it.
INSTANTIATE_TEST_SUITE_P(
    Changes, SceneCheckTest,
    ::testing::Values(
        BrokenScene{"AKeyTheCatalogueLacks",
                    R"("children": {"TreeStone/TreeStoneInteract": {"set": {"StoneInteract": {"puzzleToCompleteName": "TreeStonPuzzle"}}}})",
                    {"broken.json", "TreeStoneInteract", "StoneInteract.puzzleToCompleteName", "TreeStonPuzzle"}},
        BrokenScene{"ADotWithoutItsDigit", R"("children": {"StonePuzzleBG/StonePuzzle/Dot4": {"name": "DotFour"}})",
                    {"broken.json", "StonePuzzle/DotFour", "StonePuzzleDot", "\"Dot\" and a digit"}},
        BrokenScene{"AReferenceToNothing",
                    R"("children": {"TreeStone/TreeStoneInteract": {"set": {"StoneInteract": {"puzzleBG": "NoSuchOverlay"}}}})",
                    {"TreeStoneInteract", "StoneInteract.puzzleBG", "NoSuchOverlay"}},
        BrokenScene{"AReferenceToTheWrongKind",
                    R"("children": {"TreeStone/TreeStoneInteract": {"set": {"StoneInteract": {"puzzleBG": "TreeBarkHint"}}}})",
                    {"broken.json", "TreeStoneInteract", "StoneInteract.puzzleBG", "no overlay"}},
        BrokenScene{"AWaitWithNothingToShow",
                    R"("children": {"TreeStone/TreeStoneInteract": {"set": {"StoneInteract": {"waitsFor": "BallPuzzle"}}}})",
                    {"broken.json", "TreeStoneInteract", "StoneInteract.waitingBG", "BallPuzzle"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Some keys are made from a pattern, and the pattern's open part is checked as well. TaviXScene12
// is known, but TaviXScene lacks the number and TaviXSceneA has a letter in its place. PickedUp
// alone fails because nothing stands before it.
TEST(ProgressKeyCatalogueTest, FixedAndMadeKeysAreKnownOthersAreNot) {
    for (const char* key : {"TreeStonePuzzle", "SpiderCaught", "TaviXScene12", "HomeSeedPickedUp", "Pile2Watered",
                            "GemInsertedEarthGem", "AirPuzzleBallPosY3"})
        EXPECT_TRUE(ProgressKeys::catalogued(key)) << key;
    for (const char* key : {"TreeStonPuzzle", "TaviXScene", "TaviXSceneA", "PickedUp", "Pile2Wattered", ""})
        EXPECT_FALSE(ProgressKeys::catalogued(key)) << key;
}

} // namespace
} // namespace tavi
