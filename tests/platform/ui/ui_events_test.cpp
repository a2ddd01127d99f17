// UI pointer events: clicks come before the per-frame steps, what counts as
// a click, which element is on top, and the UI shielding the world.

#include "../recorder.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_trigger.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavi {
namespace {

using test::centred;
using test::only;
using test::place;
using test::Recorder;
using test::UiTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Canvas pixels of the fixture's screen: its centre and a point far from it.
using Lines = std::vector<std::string>;

// The pointer events the world's recorder got.
Lines worldPointer(const Lines& log) {
    // Keeps the order of the log and drops whatever else the recorder wrote under "world:", so the
    // tests can match the pointer events exactly without listing the others.
    Lines out;
    for (const auto& l : only(log, "world:"))
        if (l == "world:down" || l == "world:drag" || l == "world:up" || l == "world:exit")
            out.push_back(l);
    return out;
}

// The centre is also where an element with centre anchors and position {0, 0} lies, so most tests
// press here.
constexpr Vec2 kCentre{400, 300};
// With 100 pixels per world unit around the screen centre, this is world point (-3, -2). It lies
// inside the world colliders below but outside the 300..500 x 250..350 box of a centred 100 x 50
// button.
constexpr Vec2 kFar{100, 100};

// Lets a test run a lambda as a component's per-frame step. step must be set before the first
// frame, since calling an empty std::function throws.
struct EveryFrame : Component {
    std::function<void()> step;
    void update() override { step(); }
};

// An image with a button that logs its name when clicked.
Button& logButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                  std::vector<std::string>& log) {
    // Both anchors sit at the parent's centre, so position is an offset from that centre and size
    // is the full size, both in UI units. At scale factor 2 each unit covers two pixels.
    auto& rt = place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    rt.object().addComponent<Image>();
    auto& button = rt.object().addComponent<Button>();
    // The name is copied into the listener, but log is held by reference and must outlive the
    // button. The fixture ensures this by declaring log before the driver.
    button.addListener([&log, name] { log.push_back(name); });
    return button;
}

// The press and the release each run one frame. The watcher therefore logs twice, and its second
// line shows whether the click had already happened when the updates of that frame began.
TEST_F(UiTest, AClickRunsBeforeThePerFrameStepsOfItsFrame) {
    bool clicked = false;
    enter([&](Scene& s, SceneObject& canvas) {
        // The watcher is attached first, so it would run first if clicks waited for the per-frame
        // steps.
        s.createObject("Watcher").addComponent<EveryFrame>().step = [&] {
            log.push_back((clicked ? "update:clicked@" : "update:-@") +
                          std::to_string(Time::frameCount()));
        };
        // logButton has already added a listener that logs the name, so this one is the second.
        // The expected order of "Button" before "click@" also checks that listeners run in the
        // order they were added.
        logButton(canvas, "Button", {0, 0}, {100, 50}, log).addListener([&] {
            clicked = true;
            log.push_back("click@" + std::to_string(Time::frameCount()));
        });
    });
    press(kCentre);
    release();
    // The count still names the frame that release() ran, because no frame has started since. The
    // press ran in the frame before, hence the minus one in the first expected line.
    const std::string frame = std::to_string(Time::frameCount());
    EXPECT_THAT(log, ElementsAre("update:-@" + std::to_string(Time::frameCount() - 1), "Button",
                                 "click@" + frame, "update:clicked@" + frame));
}

// One pointer action, which takes one frame to play. at is used by Press and Move only; a Release
// happens wherever the pointer was last, so the cases may leave it as {}.
struct Step {
    enum Kind { Press, Move, Release } kind;
    Vec2 at;
};

// clicks is the whole expected log, so an empty list means that neither button fired. name becomes
// part of the test's name and may hold only letters, digits and underscores.
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> clicks;
};

class ClickPathTest : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Replays the steps of a case against two buttons that do not overlap. Both write to the same log,
// so a click that lands on the wrong button fails the test as surely as a missing one.
TEST_P(ClickPathTest, OnlyAPressAndReleaseOnTheSameButtonClick) {
    enter([&](Scene&, SceneObject& canvas) {
        logButton(canvas, "Ok", {0, 0}, {100, 50}, log);      // pixels 300..500 x 250..350
        logButton(canvas, "Other", {-150, 0}, {60, 50}, log); // pixels 40..160 x 250..350
    });
    // Each action runs its own frame, so the UI sees every position on the path before the next
    // action arrives.
    for (const Step& s : GetParam().steps) {
        if (s.kind == Step::Press) press(s.at);
        if (s.kind == Step::Move) moveTo(s.at);
        if (s.kind == Step::Release) release();
    }
    EXPECT_EQ(log, GetParam().clicks);
}

// The middle of the button "Other": its offset of -150 units is 300 pixels left of the centre, and
// 400 - 300 = 100.
constexpr Vec2 kOther{100, 300};

// Together the cases show that the two ends of the path decide. {480, 340} is still within "Ok",
// whose box ends at 500 and 350, and leaving it midway costs nothing if the pointer is back before
// the release. kFar misses "Other" too, because that button begins at y 250.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClickPathTest,
    ::testing::Values(
        ClickCase{"TapOnIt", {{Step::Press, kCentre}, {Step::Release, kCentre}}, {"Ok"}},
        ClickCase{"DraggedWithinIt",
                  {{Step::Press, kCentre}, {Step::Move, {480, 340}}, {Step::Release, {}}},
                  {"Ok"}},
        ClickCase{
            "StartsOutside", {{Step::Press, kFar}, {Step::Move, kCentre}, {Step::Release, {}}}, {}},
        ClickCase{
            "EndsOutside", {{Step::Press, kCentre}, {Step::Move, kFar}, {Step::Release, {}}}, {}},
        ClickCase{"LeavesAndComesBack",
                  {{Step::Press, kCentre},
                   {Step::Move, kFar},
                   {Step::Move, kCentre},
                   {Step::Release, {}}},
                  {"Ok"}},
        ClickCase{"EndsOnAnotherButton",
                  {{Step::Press, kCentre}, {Step::Move, kOther}, {Step::Release, {}}},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The world behind the button acts as a witness: if the disabled button let the press through, the
// recorder would log it.
TEST_F(UiTest, ANonInteractableButtonIgnoresClicksButStillTakesThePointer) {
    Button* button = nullptr;
    enter([&](Scene& s, SceneObject& canvas) {
        // The camera shows 6 units of height and, at 800 x 600, 8 units of width, so this collider
        // fills the view and a press that gets past the UI cannot miss it.
        s.createObject("World").addComponent<BoxCollider2D>().size = {8, 6};
        s.find("World")->addComponent<Recorder>(log, "world");
        button = &logButton(canvas, "Ok", {0, 0}, {100, 50}, log);
        button->interactable = false;
    });
    tap(kCentre);
    EXPECT_THAT(only(log, "Ok"), IsEmpty());
    EXPECT_THAT(worldPointer(log), IsEmpty());
    // The same tap now clicks, which shows that the flag alone held the first one back. The log is
    // not cleared in between, so the single "Ok" below also confirms that the first tap was not
    // merely delayed.
    button->interactable = true;
    tap(kCentre);
    EXPECT_THAT(only(log, "Ok"), ElementsAre("Ok"));
}

// The handle covers pixels 300..500 x 250..350. The first gesture leaves it before the release and
// the second stays on it, so the log shows both an up without a click and one with it.
TEST_F(UiTest, APointerTriggerGetsThePressTheDragsAndTheRelease) {
    enter([&](Scene&, SceneObject& canvas) {
        auto& handle = centred(canvas, "Handle", {0, 0}, {100, 50}).object();
        handle.addComponent<Image>();
        auto& trigger = handle.addComponent<PointerTrigger>();
        trigger.onDown.addListener([&] { log.push_back("down"); });
        // Logs the pointer's x at the time of the call, which shows that a drag is reported after
        // the input position has moved to that frame's point.
        trigger.onDrag.addListener(
            [&] { log.push_back("drag@" + std::to_string(int(Input::mousePosition().x))); });
        trigger.onUp.addListener([&] { log.push_back("up"); });
        trigger.onClick.addListener([&] { log.push_back("click"); });
    });
    press(kCentre);
    moveTo({420, 300});
    moveTo({700, 300}); // off the handle: a drag still goes to it
    release();
    // A press and release on the handle add a click, which follows the up. The jump from x 700 to
    // 450 gives no drag, because the button was not held while the pointer travelled.
    tap({450, 300});
    EXPECT_THAT(log, ElementsAre("down", "drag@420", "drag@700", "up", "down", "up", "click"));
}

// Removes the pressed element while the pointer is held down, so the UI must let go of its press
// target instead of calling into it at the release.
TEST_F(UiTest, AButtonRemovedDuringItsPressGetsNothingMore) {
    Button* button = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        button = &logButton(canvas, "Ok", {0, 0}, {100, 50}, log);
    });
    press(kCentre);
    button->object().destroy();
    // Runs a frame with the pointer still down and the element gone, so the removal is seen before
    // the release comes. The test does not use the button pointer after destroy().
    driver.runFrames(1);
    release();
    EXPECT_THAT(log, IsEmpty());
    // The pointer still rests where the button was, so this fails if the UI goes on reporting an
    // element that no longer exists.
    EXPECT_FALSE(ui.pointerOverUi());
}

// One stack of elements and the name of the one that should win. tapAt is in canvas pixels, like
// the fixture's pointer actions.
struct TopCase {
    const char* name;
    // Builds the elements under the fixture's canvas; button logs the name of the one clicked.
    std::function<void(Scene&, SceneObject&, std::vector<std::string>&)> build;
    Vec2 tapAt;
    const char* clicked;
};

class TopmostTest : public UiTest, public ::testing::WithParamInterface<TopCase> {};

// The log must hold exactly one name, so a press that also reached an element further down would
// fail as well as one that chose the wrong element.
TEST_P(TopmostTest, TheTopmostTargetTakesThePress) {
    enter([&](Scene& s, SceneObject& canvas) { GetParam().build(s, canvas, log); });
    tap(GetParam().tapAt);
    EXPECT_THAT(log, ElementsAre(GetParam().clicked));
}

// Made inside build, so it comes after the fixture's canvas in the scene. With the same scale
// factor, equal positions and sizes on both canvases cover the same pixels, and only the stacking
// rules can decide between them.
SceneObject& secondCanvas(Scene& s, int sortingOrder) {
    auto& object = s.createObject("Canvas2");
    auto& canvas = object.addComponent<Canvas>();
    canvas.scaleFactor = 2;
    canvas.sortingOrder = sortingOrder;
    return object;
}

// Each case changes one thing in a stack that overlaps at the tapped point. In the cases that
// switch B off in some way, B would otherwise win as the later element, so a click on A proves
// that B was skipped.
INSTANTIATE_TEST_SUITE_P(
    Stacking, TopmostTest,
    ::testing::Values(
        TopCase{"LaterSibling",
                [](Scene&, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(c, "B", {0, 0}, {100, 100}, log);
                },
                kCentre, "B"},
        TopCase{"ChildOverParent",
                [](Scene&, SceneObject& c, Lines& log) {
                    auto& a = logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(a.object(), "B", {0, 0}, {50, 50}, log);
                },
                kCentre, "B"},
        TopCase{"ChildImageClicksItsParentsButton",
                [](Scene&, SceneObject& c, Lines& log) {
                    auto& a = logButton(c, "A", {0, 0}, {100, 100}, log);
                    // The icon has an image but no button. It is on top and takes the press, and
                    // the click then goes to the button on its parent.
                    centred(a.object(), "Icon", {0, 0}, {50, 50}).object().addComponent<Image>();
                },
                kCentre, "A"},
        TopCase{"HigherSortingOrderBeforeHierarchy",
                [](Scene& s, SceneObject& c, Lines& log) {
                    // The second canvas comes later in the scene but has order 0, so the 5 here
                    // must outweigh the position in the hierarchy.
                    c.getComponent<Canvas>()->sortingOrder = 5;
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(secondCanvas(s, 0), "B", {0, 0}, {100, 100}, log);
                },
                kCentre, "A"},
        TopCase{"EqualOrdersLaterCanvas",
                [](Scene& s, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(secondCanvas(s, 0), "B", {0, 0}, {100, 100}, log);
                },
                kCentre, "B"},
        TopCase{"NotARaycastTarget",
                [](Scene&, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(c, "B", {0, 0}, {100, 100}, log)
                        .object()
                        .getComponent<Image>()
                        ->raycastTarget = false;
                },
                kCentre, "A"},
        TopCase{"DisabledCanvas",
                [](Scene& s, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    auto& other = secondCanvas(s, 0);
                    logButton(other, "B", {0, 0}, {100, 100}, log);
                    other.getComponent<Canvas>()->setEnabled(false);
                },
                kCentre, "A"},
        TopCase{"InactiveElement",
                [](Scene&, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    logButton(c, "B", {0, 0}, {100, 100}, log).object().setActive(false);
                },
                kCentre, "A"},
        TopCase{"TextLabelIsATarget",
                [](Scene&, SceneObject& c, Lines& log) {
                    logButton(c, "A", {0, 0}, {100, 100}, log);
                    auto& label = centred(c, "B", {0, 0}, {100, 100}).object();
                    // This element has no Image, so the Text alone must make the button hittable.
                    label.addComponent<Text>().text = "Play";
                    label.addComponent<Button>().addListener([&log] { log.push_back("B"); });
                },
                kCentre, "B"},
        TopCase{
            "TurnedRectMissesOutsideItsDiamond",
            [](Scene&, SceneObject& c, Lines& log) {
                // A covers pixels 100..700 x 160..440, enough to lie under the tapped point. B's
                // square has half sides of 100 pixels, and turned by 45 degrees it reaches about
                // 141 along each axis. The tap is 90 right and 90 up of the centre: within the
                // square, but 90 + 90 = 180 is more than 141, so it misses the diamond.
                logButton(c, "A", {0, 0}, {300, 140}, log);
                logButton(c, "B", {0, 0}, {100, 100}, log).object().setLocalEulerAngles({0, 0, 45});
            },
            // Inside B's unturned square, outside the turned one.
            Vec2{490, 390}, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// One change to the image or its canvas. blocks is the expected answer both for pointerOverUi()
// and for whether the world is kept from the press.
struct BlockCase {
    const char* name;
    // Changes the fixture's full-screen image and its canvas.
    std::function<void(Image&, Canvas&)> setUp;
    bool blocks;
};

class WorldBlockTest : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(WorldBlockTest, AFullScreenTargetStopsWorldPresses) {
    enter([&](Scene& s, SceneObject& canvas) {
        auto& world = s.createObject("World");
        world.addComponent<BoxCollider2D>().size = {8, 6};
        world.addComponent<Recorder>(log, "world");
        // Anchors at opposite corners with a zero size delta stretch the image over the whole
        // canvas, so it covers the pressed point without a size in units.
        auto& fade = place(canvas, "FadeCanvas", {0, 0}, {1, 1}, {0, 0}, {0, 0})
                         .object()
                         .addComponent<Image>();
        fade.color = {0, 0, 0, 1};
        // Runs after the colour is set, so a case can override it, as ClearImage does with the
        // alpha.
        GetParam().setUp(fade, *canvas.getComponent<Canvas>());
    });
    press(kFar);
    // Asked while the pointer is still down, as the answer for the frame in which the press was
    // handed out.
    EXPECT_EQ(ui.pointerOverUi(), GetParam().blocks);
    release();
    if (GetParam().blocks)
        EXPECT_THAT(worldPointer(log), IsEmpty());
    else
        EXPECT_THAT(worldPointer(log), ElementsAre("world:down", "world:up"));
}

// What counts is whether the image can be hit, not whether it can be seen: a fully transparent one
// still blocks. It stops blocking once the object, the component, the canvas or the raycastTarget
// flag is switched off.
INSTANTIATE_TEST_SUITE_P(
    Blockers, WorldBlockTest,
    ::testing::Values(
        BlockCase{"OpaqueImage", [](Image&, Canvas&) {}, true},
        BlockCase{"ClearImage", [](Image& i, Canvas&) { i.color.a = 0; }, true},
        BlockCase{"NonInteractableButton",
                  [](Image& i, Canvas&) { i.object().addComponent<Button>().interactable = false; },
                  true},
        BlockCase{"DeactivatedImage", [](Image& i, Canvas&) { i.object().setActive(false); },
                  false},
        BlockCase{"DisabledImage", [](Image& i, Canvas&) { i.setEnabled(false); }, false},
        BlockCase{"NotARaycastTarget", [](Image& i, Canvas&) { i.raycastTarget = false; }, false},
        BlockCase{"DisabledCanvas", [](Image&, Canvas& c) { c.setEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The world's collider spans x -4..0, which is pixels 0..400, and the bar spans pixels 400..800.
// The two meet at the middle of the screen, so each point used lies on just one of them.
TEST_F(UiTest, APressOnTheWorldKeepsItsDragsAndReleaseOverTheUi) {
    enter([&](Scene& s, SceneObject& canvas) {
        auto& world = s.createObject("World");
        world.setPosition({-2, 0, 0});
        world.addComponent<BoxCollider2D>().size = {4, 6};
        world.addComponent<Recorder>(log, "world");
        logButton(canvas, "Bar", {100, 0}, {200, 300}, log); // the right half of the screen
    });
    press(kFar);
    // Moves off the collider and onto the bar. The world still gets the drag because the press
    // began there, and also an exit because the pointer left its collider.
    moveTo({700, 300});
    EXPECT_TRUE(ui.pointerOverUi());
    release();
    EXPECT_THAT(worldPointer(log),
                ElementsAre("world:down", "world:drag", "world:exit", "world:up"));
    // The release happened over the bar, but the press did not, so it is no click.
    EXPECT_THAT(only(log, "Bar"), IsEmpty());
}

// The same layout with the gesture reversed: it starts on the bar and ends over the world's
// collider.
TEST_F(UiTest, APressOnTheUiKeepsTheWorldOutUntilItsRelease) {
    enter([&](Scene& s, SceneObject& canvas) {
        auto& world = s.createObject("World");
        world.setPosition({-2, 0, 0});
        world.addComponent<BoxCollider2D>().size = {4, 6};
        world.addComponent<Recorder>(log, "world");
        logButton(canvas, "Bar", {100, 0}, {200, 300}, log);
    });
    press({700, 300});
    moveTo(kFar);
    // The pointer is no longer over any element, so the world's silence below must come from the
    // UI owning the press, not from something covering the world at that point.
    EXPECT_FALSE(ui.pointerOverUi());
    release();
    EXPECT_THAT(worldPointer(log), IsEmpty());
    EXPECT_THAT(only(log, "Bar"), IsEmpty());
}

} // namespace
} // namespace tavi
