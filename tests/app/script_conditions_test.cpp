// Each condition against a small scene and store: whether it holds, and
// what it reports as found when it does not.

#include "test_name.hpp"
#include "script_vocabulary.hpp"

#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

namespace tavi::app {
namespace {

// Checks script conditions from their text to their finding. Each case is a condition line,
// whether it holds and, if not, the words it must report; the fixture sets up scene 1 and the
// store values that all the groups start from. The one test body splits and reads the line with
// the standard vocabulary, then runs the resulting check on the fixture's engine. A new case needs
// a line in a group and perhaps a new object or key in SetUp, whose present names and values the
// expected words depend on.
struct Case {
    const char* condition;
    bool holds;
    // What a failed check reports.
    const char* found = "";
};

// Test names show the condition.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.condition;
}

// A component with a reference, as game components have.
struct Pointer : Component {
    SceneObject* target = nullptr;
};
// Registers the type while the program's globals are set up, before a test runs. The field
// conditions look the component and its field up by these names, so ScriptTestPointer and target
// have to match the words in the cases.
const ComponentRegistration<Pointer> pointerRegistration{
    "ScriptTestPointer", [](FieldList<Pointer>& f) { f.add("target", &Pointer::target); }};

// GoogleTest takes only letters, digits and underscores in these names, while the conditions hold
// blanks, quotes and signs, so the text goes through caseName first. Two equal names in one group
// would be refused.
std::string conditionName(const ::testing::TestParamInfo<Case>& info) { return test::caseName(info.param.condition); }

// GoogleTest builds this fixture anew for each case, so each gets its own driver and has SetUp
// fill it again.
class ScriptConditionTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [](Scene& s) {
            Text& title = s.createObject("Title").addComponent<Text>();
            title.text = "Hello";
            title.fontSize = 24;
            title.color = {1, 0.5f, 0, 1};
            auto star = std::make_shared<Sprite>();
            star->name = "star";
            s.createObject("Badge").addComponent<Image>().sprite = star;
            // An image without a sprite is reported as "no sprite", apart from an object such as
            // Title that has nothing to show one with.
            s.createObject("Blank").addComponent<Image>();
            s.createObject("Lamp").addComponent<SpriteRenderer>().color = {1, 1, 1, 0.25f};
            auto& shelf = s.createObject("Shelf");
            shelf.createChild("Book");
            // Book's own flag stays on, but an inactive parent makes it inactive too: "active
            // Book" fails and names Shelf as the cause, while Sleeper is off by its own flag.
            shelf.setActive(false);
            s.createObject("Sleeper").setActive(false);
            s.createObject("Plain");
            // Shelf is inactive by now and find still gives its child. The case expects this
            // reference to read as the path Shelf/Book, not as the bare name.
            s.createObject("Arrow").addComponent<Pointer>().target = shelf.find("Book");
            s.createObject("Loose").addComponent<Pointer>();
        });
        driver.engine().enterScene(1);
        KeyValueStore& store = driver.engine().store();
        // The types matter as much as the values: Digits is the text 12, so it equals the quoted
        // "12" and not the number 12, while Visits equals 2 and not "2".
        store.setInt("Visits", 2);
        store.setFloat("Volume", 0.75f);
        store.setText("Name", "Tavi Dreamer");
        store.setText("Digits", "12");
        store.setInt("Zero", 0);
    }

    HeadlessDriver driver;
};

TEST_P(ScriptConditionTest, HoldsOrSaysWhatWasFound) {
    const Case& c = GetParam();
    const ScriptVocabulary v = ScriptVocabulary::standard();
    ScriptArgs args(splitScriptLine(c.condition), v);
    // Reading and checking are apart: readCondition takes words from args and is given no engine,
    // and the check it returns looks at the engine it is handed later.
    const ScriptCondition condition = v.readCondition(args);
    // A leftover word would mean that the condition read less than its line says.
    EXPECT_TRUE(args.done());
    // The description gives the line back as written, quotes and 2.0 included, because a failed
    // script prints it after "expected".
    EXPECT_EQ(condition.description, c.condition);
    const ScriptFinding f = condition.check(driver.engine());
    EXPECT_EQ(f.holds, c.holds);
    if (!c.holds) {
        EXPECT_EQ(f.found, c.found);
    }
}

// Numbers are compared with a little tolerance and across int and float: 0.75 equals 0.75001 but
// not 0.8, and the int 2 equals 2.0.
INSTANTIATE_TEST_SUITE_P(
    Store, ScriptConditionTest,
    ::testing::Values(Case{"key Visits == 2", true}, Case{"key Visits == 2.0", true},
                      Case{"key Visits == 3", false, "2"}, Case{"key Visits == \"2\"", false, "2"},
                      Case{"key Zero == 0", true}, Case{"key Zero == \"\"", false, "0"},
                      Case{"key Volume == 0.75", true}, Case{"key Volume == 0.75001", true},
                      Case{"key Volume == 0.8", false, "0.75 (a float)"},
                      Case{"key Volume == 1", false, "0.75 (a float)"},
                      Case{"key Name == \"Tavi Dreamer\"", true},
                      Case{"key Name == Tavi", false, "\"Tavi Dreamer\""},
                      Case{"key Digits == \"12\"", true}, Case{"key Digits == 12", false, "\"12\""},
                      Case{"key Missing == 1", false, "absent"}, Case{"key Visits present", true},
                      Case{"key Missing absent", true}, Case{"key Visits absent", false, "2"},
                      Case{"key Missing present", false, "absent"}),
    conditionName);

// A missing object fails active and inactive alike, so a misspelt name cannot pass for an inactive
// object, while gone holds for it. A path may begin with a slash or not, and a bare Book is found
// below Shelf and reported by its full path.
INSTANTIATE_TEST_SUITE_P(
    Objects, ScriptConditionTest,
    ::testing::Values(Case{"scene == 1", true}, Case{"scene == 2", false, "scene 1"},
                      Case{"active Title", true}, Case{"inactive Title", false, "active"},
                      Case{"inactive Sleeper", true}, Case{"active Sleeper", false, "inactive"},
                      Case{"active Book", false, "inactive (its parent 'Shelf' is inactive)"},
                      Case{"inactive Shelf/Book", true},
                      Case{"active Nope", false, "no object 'Nope' in scene 1"},
                      Case{"inactive Nope", false, "no object 'Nope' in scene 1"},
                      Case{"exists Shelf/Book", true}, Case{"exists /Shelf/Book", true},
                      Case{"exists Nope", false, "no object 'Nope' in scene 1"},
                      Case{"gone Nope", true}, Case{"gone Book", false, "'Shelf/Book'"}),
    conditionName);

// The limits of alpha are strict: Lamp's 0.25 is not below 0.25. A missing component is reported
// as such, apart from a value that differs.
INSTANTIATE_TEST_SUITE_P(
    Components, ScriptConditionTest,
    ::testing::Values(Case{"text Title == \"Hello\"", true},
                      Case{"text Title == \"Hello there\"", false, "\"Hello\""},
                      Case{"text Plain == \"Hello\"", false, "no Text on 'Plain'"},
                      Case{"sprite Badge == star", true},
                      Case{"sprite Badge == moon", false, "star"},
                      Case{"sprite Blank == star", false, "no sprite"},
                      Case{"sprite Lamp == star", false, "no sprite"},
                      Case{"sprite Title == star", false, "no sprite renderer or image on 'Title'"},
                      Case{"alpha Lamp < 0.5", true}, Case{"alpha Lamp > 0.5", false, "alpha 0.25"},
                      Case{"alpha Lamp < 0.25", false, "alpha 0.25"},
                      Case{"alpha Title > 0.9", true},
                      Case{"alpha Plain > 0", false, "no Graphic on 'Plain'"}),
    conditionName);

// Fields as a scene dump writes them: texts, numbers, lists of numbers,
// flags and names, references by path.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScriptConditionTest,
    ::testing::Values(Case{"field Title Text.text == Hello", true},
                      Case{"field Title Text.text == \"Hello\"", true},
                      Case{"field Title Text.text == \"Hello there\"", false, "\"Hello\""},
                      Case{"field Title Text.fontSize == 24", true},
                      Case{"field Title Text.fontSize == 24.00001", true},
                      Case{"field Title Text.fontSize == 25", false, "24"},
                      Case{"field Title Text.fontSize > 20", true},
                      Case{"field Title Text.fontSize < 20", false, "24"},
                      Case{"field Title Text.text > 1", false, "\"Hello\" (not a number)"},
                      Case{"field Title Text.color > 1", false, "[1, 0.5, 0, 1] (not a number)"},
                      Case{"field Title Text.color == [1,0.50001,0,1]", true},
                      Case{"field Title Text.color == \"[1, 0.5, 0, 1]\"", true},
                      Case{"field Title Text.color == [1,0.5,0]", false, "[1, 0.5, 0, 1]"},
                      Case{"field Title Text.raycastTarget == true", true},
                      Case{"field Title Text.alignment == UpperLeft", true},
                      Case{"field Title Text.alignment == MiddleCenter", false, "UpperLeft"},
                      Case{"field Lamp SpriteRenderer.sprite == null", true},
                      Case{"field Arrow ScriptTestPointer.target == Shelf/Book", true},
                      Case{"field Loose ScriptTestPointer.target == Shelf/Book", false, "null"},
                      Case{"field Nope Text.text == Hello", false, "no object 'Nope' in scene 1"},
                      Case{"field Plain Text.text == Hello", false, "no Text on 'Plain'"},
                      // The type exactly: an image is a graphic, not a sprite renderer.
                      Case{"field Badge SpriteRenderer.sprite == star", false,
                           "no SpriteRenderer on 'Badge'"}),
    conditionName);

// A negation holds when its condition does not, and never when what it reads
// is missing.
INSTANTIATE_TEST_SUITE_P(
    Negation, ScriptConditionTest,
    ::testing::Values(
        Case{"not key Visits == 3", true}, Case{"not key Visits == 2", false, "2"},
        Case{"not key Missing present", true}, Case{"not active Sleeper", true},
        Case{"not active Title", false, "active"},
        Case{"not active Nope", false, "no object 'Nope' in scene 1"},
        Case{"not exists Nope", true}, Case{"not gone Nope", false, "no object 'Nope' in scene 1"},
        Case{"not text Title == \"Bye\"", true},
        Case{"not text Plain == \"Bye\"", false, "no Text on 'Plain'"},
        Case{"not field Title Text.fontSize > 30", true},
        Case{"not field Title Text.text > 1", false, "\"Hello\" (not a number)"},
        Case{"not field Nope Text.text == Hello", false, "no object 'Nope' in scene 1"},
        Case{"not not scene == 1", true}, Case{"not not scene == 2", false, "scene 1"}),
    conditionName);

} // namespace
} // namespace tavi::app
