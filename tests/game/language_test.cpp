// The current language: the saved choice, else the system's; the tables
// read anew at every creation; labels showing their row.

#include "story/language.hpp"
#include "story/language_text_select.hpp"

#include "progress/progress_keys.hpp"

#include "platform/application.hpp"
#include "platform/asset_paths.hpp"
#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/store.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tavi {
namespace {

// The shipped files and one label on the credits caption's row.
constexpr const char* kTitleLike = R"({"objects": [
    {"prefab": "language"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                          {"type": "LanguageTextSelect", "textNum": 2}]}]}]})";

// A test plays several starts of the game by calling start() again. The store belongs to the
// fixture and outlives each driver, so a choice saved in one start is there in the next, while
// gtest builds a new fixture, and with it an empty store, for each test.
class LanguageTest : public ::testing::Test {
protected:
    // The system language is set through a static call and so outlasts the fixture. Without this a
    // test that ends on "de" or "cs" would hand that language on to the next one.
    void TearDown() override { Application::setSystemLanguage("en"); }

    // One start of the game over the same store on a system set to `system`;
    // the caption's text after the first frame.
    std::string start(const std::string& system) {
        Application::setSystemLanguage(system);
        EngineConfig config;
        config.store = store;
        // The old driver goes before the new one is built. With the assignment alone, make_unique
        // would build the second engine while the first was still alive.
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(config);
        driver->engine().registerScene(0, [](Scene& s) { SceneFiles::loadText(kTitleLike, "title_like.json", s); });
        driver->engine().enterScene(0);
        driver->runFrames(1);
        return driver->scene().find("Caption")->getComponent<Text>()->text;
    }

    // Declared before the driver, so it is destroyed after it. The config gets a shared pointer to
    // the same store, which is why start() can drop the driver without losing what was saved.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::unique_ptr<HeadlessDriver> driver;
};

// The three starts share one store, so a system language that got saved on the way would show:
// after "de" the second start would still read "Mitwirkende" instead of "Autoři". French has no
// table here and gives the English caption.
TEST_F(LanguageTest, WithoutASavedChoiceEachStartFollowsTheSystem) {
    EXPECT_EQ(start("de"), "Mitwirkende");
    EXPECT_EQ(Language::currLanguage.get(), Languages::GERMAN);
    EXPECT_FALSE(store->hasKey(ProgressKeys::kCurrLanguage));
    EXPECT_EQ(start("cs"), "Autoři");
    EXPECT_EQ(start("fr"), "Credits");
    EXPECT_FALSE(store->hasKey(ProgressKeys::kCurrLanguage));
}

// English is chosen on an English system, so nothing visible changes at first. The later starts
// carry the proof: unsaved, the captions would be "Mitwirkende" on "de" and "Autoři" on "cs".
TEST_F(LanguageTest, ASavedChoiceWinsOverTheSystem) {
    start("en");
    Language::SwitchLanguage("ENGLISH");
    EXPECT_EQ(store->getInt(ProgressKeys::kCurrLanguage), 0);
    EXPECT_EQ(start("de"), "Credits");
    EXPECT_EQ(start("cs"), "Credits");
}

TEST_F(LanguageTest, SwitchingMatchesTheValueNameWithCase) {
    struct Case {
        const char* name;
        Languages chosen;
        const char* caption;
    };
    // A name that matches no value exactly is not ignored: it chooses English and saves it. So
    // "german" ends with "Credits" even on the German system of the last start, and "CZECH" gives
    // "Autoři" there, both from the saved value.
    const Case cases[] = {
        {"GERMAN", Languages::GERMAN, "Mitwirkende"},
        {"CZECH", Languages::CZECH, "Autoři"},
        {"german", Languages::ENGLISH, "Credits"},
        {"Deutsch", Languages::ENGLISH, "Credits"},
    };
    for (const Case& c : cases) {
        // Removes the choice of the case before. Otherwise CZECH would start with the saved
        // GERMAN, and the caption would read "Mitwirkende" where "Credits" is expected after the
        // switch.
        store->deleteAll();
        start("en");
        Language::SwitchLanguage(c.name);
        EXPECT_EQ(Language::currLanguage.get(), c.chosen) << c.name;
        EXPECT_EQ(store->getInt(ProgressKeys::kCurrLanguage), static_cast<int>(c.chosen)) << c.name;
        // Nothing shown changes until the scene is entered again.
        EXPECT_EQ(driver->scene().find("Caption")->getComponent<Text>()->text, "Credits") << c.name;
        EXPECT_EQ(start("de"), c.caption) << c.name;
    }
}

// A saved 7 still counts as a saved choice. If it were treated as missing, the German system would
// decide and the caption would be "Mitwirkende".
TEST_F(LanguageTest, ASavedValueOfNoLanguageReadsAsEnglish) {
    store->setInt(ProgressKeys::kCurrLanguage, 7);
    EXPECT_EQ(start("de"), "Credits");
}

// Comparing the two addresses shows that the getter returns a reference to one array and builds no
// copy per call. The second start proves that the texts change with the language, after the Czech
// ones were read.
TEST_F(LanguageTest, TheStoryFilesAreHandedOutInTheCurrentLanguage) {
    start("cs");
    EXPECT_EQ(Language::GetAstronomerTexts().front(), "Ahoj, sestřičko.");
    EXPECT_EQ(Language::GetLetterDates().back(), "28. září 2019");
    EXPECT_EQ(&Language::GetFoxTexts(), &Language::GetFoxTexts()) << "the same array each time";
    start("en");
    EXPECT_EQ(Language::GetOwlTexts().size(), Language::kOwlLineCount);
    EXPECT_EQ(Language::GetLetterTexts()[0].substr(0, 13), "My dear Tavi,");
}

TEST_F(LanguageTest, ARowThatIsNotThereGivesAnEmptyTextAndIsLogged) {
    start("en");
    std::string logged;
    // The sink writes into a local string by reference, so the previous one has to be put back
    // before that string goes out of scope.
    Log::Sink previous = Log::setSink([&](Log::Level, std::string_view line) { logged += line; });
    EXPECT_EQ(Language::GetText(999), "");
    Log::setSink(std::move(previous));
    EXPECT_NE(logged.find("no row 999"), std::string::npos) << logged;
}

// A scene whose text file breaks its counts does not load, and says where.
TEST(LanguageFileTest, ABrokenFileFailsTheSceneLoadNamingFileLineAndWhatIsMissing) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tavi_language_test";
    std::filesystem::create_directories(root / "texts");
    std::ofstream(root / "texts" / "two_languages_fox.txt", std::ios::binary) << "a;b;c;d;e\r\nf;g;h;i;j\r\n";
    const auto roots = AssetPaths::roots();
    auto withTest = roots;
    // Added to the existing roots, not put in their place, because the other five text files of
    // the component still have to come from the shipped assets.
    withTest.push_back(root);
    AssetPaths::setRoots(withTest);

    Engine engine;
    Scene scene(0);
    std::string message;
    try {
        SceneFiles::loadText(R"({"objects": [{"name": "Language", "components": [{"type": "Language",
            "menuTexts": "menu", "letterTextsFile": "letters", "letterDatesFile": "letter_dates",
            "foxTextsFile": "two_languages_fox", "owlTextsFile": "owl", "astronomerTextsFile": "astronomer"}]}]})",
                             "broken.json", scene);
    } catch (const std::exception& e) {
        message = e.what();
    }
    // Stands after the catch so that the roots, which are shared by the whole program, are also
    // restored when loading throws, and before the directory they name is deleted.
    AssetPaths::setRoots(roots);
    std::filesystem::remove_all(root);
    EXPECT_NE(message.find("Language.foxTextsFile"), std::string::npos) << message;
    EXPECT_NE(message.find("texts/two_languages_fox.txt:3: the Czech line is missing"), std::string::npos)
        << message;
}

TEST(LanguageFileTest, LabelsAndTheLanguageBreakingTheirRulesAreLoadErrors) {
    struct Case {
        const char* what;
        const char* components;
        const char* message;
    };
    // Each entry is spliced in behind a RectTransform on an object named "Label", which is why the
    // messages begin with that name. Rows run from 0 to 35, so 36 is the first one past the end.
    // If a scene loads after all, the message stays empty and the search for the text fails the
    // test.
    const Case cases[] = {
        {"a row past the file", R"({"type": "Text"}, {"type": "LanguageTextSelect", "textNum": 36})",
         "Label: LanguageTextSelect.textNum: is no row of the menu texts (0 to 35)"},
        {"a label without its text", R"({"type": "LanguageTextSelect", "textNum": 2})",
         "Label: LanguageTextSelect: needs a Text on its own object"},
        {"a language without its files", R"({"type": "Language", "menuTexts": "menu"})",
         "Label: Language.letterTextsFile: names no text file"},
    };
    for (const Case& c : cases) {
        Engine engine;
        Scene scene(0);
        std::string message;
        try {
            SceneFiles::loadText(std::string(R"({"objects": [{"name": "Label", "components": [{"type": "RectTransform"}, )") +
                                     c.components + "]}]}",
                                 "label.json", scene);
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

} // namespace
} // namespace tavi
