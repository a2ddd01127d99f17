// Each condition against a small scene and store: whether it holds, and
// what it reports as found when it does not.

#include "script_vocabulary.hpp"

#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

namespace tavi::app {
namespace {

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

class ScriptConditionTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [](Scene& s) {
            s.createObject("Title").addComponent<Text>().text = "Hello";
            auto star = std::make_shared<Sprite>();
            star->name = "star";
            s.createObject("Badge").addComponent<Image>().sprite = star;
            s.createObject("Blank").addComponent<Image>();
            s.createObject("Lamp").addComponent<SpriteRenderer>().color = {1, 1, 1, 0.25f};
            auto& shelf = s.createObject("Shelf");
            shelf.createChild("Book");
            shelf.setActive(false);
            s.createObject("Sleeper").setActive(false);
            s.createObject("Plain");
        });
        driver.engine().enterScene(1);
        KeyValueStore& store = driver.engine().store();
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
    const ScriptCondition condition = v.readCondition(args);
    EXPECT_TRUE(args.done());
    EXPECT_EQ(condition.description, c.condition);
    const ScriptFinding f = condition.check(driver.engine());
    EXPECT_EQ(f.holds, c.holds);
    if (!c.holds) {
        EXPECT_EQ(f.found, c.found);
    }
}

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
                      Case{"key Missing present", false, "absent"}));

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
                      Case{"gone Nope", true}, Case{"gone Book", false, "'Shelf/Book'"}));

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
                      Case{"alpha Plain > 0", false, "no Graphic on 'Plain'"}));

} // namespace
} // namespace tavi::app
