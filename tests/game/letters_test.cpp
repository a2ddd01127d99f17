// The letters as the game ships them (the letters prefab, the post box of
// scene 1 and the shipped texts): revealing in event order with the dates,
// the order of the two deaths, what is saved and read back after a restart,
// flipping through the cards, the icon's wait, and the letters fitting
// their cards in every language.

#include "interaction/interaction_controller.hpp"
#include "progress/progress_keys.hpp"
#include "settings/settings.hpp"
#include "story/dying_order.hpp"
#include "story/language.hpp"
#include "story/letter_reveal.hpp"
#include "story/letters.hpp"
#include "story/post_box.hpp"

#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tavi {
namespace {

// The pieces the tests lean on: the language supplies texts and dates, the interaction state is
// switched by open() and by closing, the post box shows its full or empty sprite, and the letters
// prefab brings the overlay and the icon. The helpers below find their objects by name, so
// renaming one in a prefab breaks them.
constexpr const char* kLettersScene = R"({"objects": [{"prefab": "language"}, {"prefab": "interaction"},
    {"prefab": "home/post_box"}, {"prefab": "letters"}]})";

// Counts every write, so a test can tell "saved the same value again" from "saved nothing".
class CountingStore final : public KeyValueStore {
public:
    void setInt(const std::string& key, int value) override { ++writes, inner.setInt(key, value); }
    void setFloat(const std::string& key, float value) override { ++writes, inner.setFloat(key, value); }
    void setText(const std::string& key, const std::string& value) override { ++writes, inner.setText(key, value); }
    int getInt(const std::string& key, int fallback = 0) const override { return inner.getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback = 0) const override { return inner.getFloat(key, fallback); }
    std::string getText(const std::string& key, const std::string& fallback = {}) const override {
        return inner.getText(key, fallback);
    }
    bool hasKey(const std::string& key) const override { return inner.hasKey(key); }
    std::vector<std::string> keys() const override { return inner.keys(); }
    void deleteKey(const std::string& key) override { ++writes, inner.deleteKey(key); }
    void deleteAll() override { ++writes, inner.deleteAll(); }
    void flush() override {}

    // Deleting counts as a write, while reading and flushing do not. A test notes the number,
    // acts, and compares: an unchanged count means the store was not touched, which comparing
    // values could not show.
    int writes = 0;

private:
    MemoryStore inner;
};

// Tests call start() first, since the helpers read the running scene or the static state of
// Letters. A second start() is a restart: the store stays, but the driver and its scene are
// replaced, so references to objects taken before it must not be used afterwards. flipThrough()
// expects the overlay to have been opened with open().
class LettersTest : public ::testing::Test {
protected:
    // One start of the game over the same store, in that language.
    void start(Languages language = Languages::ENGLISH) {
        // The language goes in as a saved choice before the driver exists, so the system's
        // language has no say. This also counts as one write, which is why tests that compare
        // counts take their first number after start().
        store->setInt(ProgressKeys::kCurrLanguage, static_cast<int>(language));
        EngineConfig config;
        config.store = store;
        // Ends the old engine before the next is built, as a real restart would. Whatever was
        // waiting or moving in the old scene is gone, and just the store carries over.
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(config);
        driver->engine().registerScene(1, [](Scene& s) { SceneFiles::loadText(kLettersScene, "letters_test.json", s); });
        driver->engine().enterScene(1);
        driver->runFrames(1);
    }

    // Rows follow the letters, not the order of revealing: 0 Introduction, 1 Grandpa, 2
    // GrandpaDead, 3 Grandma, 4 GrandmaDead, 5 Improvement, 6 Final. Rows 2 and 4 are the file's
    // own wording, which the dictionary read by text() may hold rewritten.
    static const std::vector<std::string>& texts() { return Language::GetLetterTexts(); }
    // Indexed by position in the order of revealing. The third letter revealed carries dates()[2],
    // whichever letter it is.
    static const std::vector<std::string>& dates() { return Language::GetLetterDates(); }
    static std::string text(const char* key) { return Letters::letterDict.get().at(key); }
    static std::string frontBody() { return Letters::letterABody.get()->text; }
    static std::string frontDate() { return Letters::letterADate.get()->text; }
    // Asked for on each call and not kept, so a test gets the card that Letters holds as the front
    // one at that moment, also after a card change.
    static RectTransform& front() { return *Letters::letterARect.get(); }
    static RectTransform& back() { return *Letters::letterBRect.get(); }

    SceneObject& find(const char* name) { return *driver->scene().find(name); }
    SceneObject& overlay() { return find("Letters"); }
    SceneObject& icon() { return find("LetterIcon"); }
    Image& iconImage() { return *icon().getComponent<Image>(); }
    std::string postBoxSprite() { return find("PostBox").getComponent<SpriteRenderer>()->sprite->name; }
    Letters& letters() { return *overlay().getComponent<Letters>(); }

    void reveal(std::initializer_list<const char*> keys) {
        for (const char* key : keys) Letters::RevealNextLetter(key);
    }
    // Does by hand what a tap on the post box would lead to: marks the interaction as running,
    // then shows the overlay. The one frame lets the overlay's components take up their state
    // before the test acts on them.
    void open() {
        InteractionController::SetTaviInteractingTrue(false, false);
        overlay().setActive(true);
        driver->runFrames(1);
    }
    // The front card's letter after each NextLetter, once the cards are at rest.
    std::vector<std::string> flipThrough(int times) {
        std::vector<std::string> shown;
        for (int i = 0; i < times; ++i) {
            letters().NextLetter();
            // Two seconds outlast a card change, as the next check confirms. Without the wait the
            // following NextLetter would fall into the running change and be ignored, and the list
            // would show the same letter twice.
            driver->runSeconds(2);
            EXPECT_FALSE(Letters::animating.get());
            shown.push_back(frontBody());
        }
        return shown;
    }

    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    std::unique_ptr<HeadlessDriver> driver;
};

// A new game saves the order but neither the count nor the last letter seen. Code reading those
// two keys has to cope with their absence, and here it yields one letter that is still unread.
TEST_F(LettersTest, ANewGameRevealsTheIntroductionUnread) {
    start();
    EXPECT_EQ(store->getText(ProgressKeys::kLetterRevealOrder), "Introduction");
    EXPECT_FALSE(store->hasKey(ProgressKeys::kNumOfRevealedLetters));
    EXPECT_FALSE(store->hasKey(ProgressKeys::kMostRecentLetterSeen));
    EXPECT_EQ(Letters::letters.get(), std::vector<std::string>{texts()[0]});
    EXPECT_EQ(frontBody(), texts()[0]);
    EXPECT_EQ(frontDate(), dates()[0]);
    EXPECT_FALSE(overlay().activeSelf());
    // Unread: the icon shows and the box holds the letter.
    EXPECT_TRUE(icon().activeSelf());
    EXPECT_EQ(iconImage().color.a, 1);
    EXPECT_EQ(postBoxSprite(), "PostBoxFull");
}

TEST_F(LettersTest, LettersAreRevealedInEventOrderWithTheDatesOfThatOrder) {
    start();
    reveal({"Grandma", "Improvement"});
    EXPECT_EQ(store->getText(ProgressKeys::kLetterRevealOrder), "Introduction,Grandma,Improvement");
    EXPECT_EQ(store->getInt(ProgressKeys::kNumOfRevealedLetters), 3);
    // The fallback of -1 tells a saved 0 from a missing key: revealing a letter really writes that
    // the newest one is unseen.
    EXPECT_EQ(store->getInt(ProgressKeys::kMostRecentLetterSeen, -1), 0);
    EXPECT_EQ(frontBody(), texts()[5]);
    EXPECT_EQ(frontDate(), dates()[2]) << "the date follows the order of revealing, not the letter";

    // The store holds keys, not texts, so after a restart in another language the same three
    // letters come back in the same order with that language's wording. The newest is in front
    // again, at index 2.
    start(Languages::GERMAN);
    EXPECT_EQ(Letters::letters.get(), (std::vector<std::string>{texts()[0], texts()[3], texts()[5]}));
    EXPECT_EQ(Letters::currLetterNum.get(), 2);
    EXPECT_EQ(frontBody(), texts()[5]);
    EXPECT_EQ(frontDate(), "19. Juli 2019");
}

// Which grandparent's death comes first decides which text each death letter carries.
TEST_F(LettersTest, TheDeathLettersFollowTheOrderOfTheDeathsAlsoAfterARestart) {
    struct Case {
        const char* name;
        std::vector<const char*> reveals;
        const char* order;
        bool grandmaDiedFirst;
    };
    // Both cases reveal the same four letters and differ just in which death comes first. In the
    // second, GrandmaDead comes before GrandpaDead, and this alone sets the flag.
    const Case cases[] = {
        {"the fox released first", {"Grandpa", "GrandpaDead", "Grandma", "GrandmaDead"},
         "Introduction,Grandpa,GrandpaDead,Grandma,GrandmaDead", false},
        {"the owl's last talk first", {"Grandpa", "Grandma", "GrandmaDead", "GrandpaDead"},
         "Introduction,Grandpa,Grandma,GrandmaDead,GrandpaDead", true},
    };
    for (const Case& c : cases) {
        for (Languages language : {Languages::ENGLISH, Languages::GERMAN, Languages::CZECH}) {
            SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(static_cast<int>(language)));
            store->deleteAll();
            start(language);
            for (const char* key : c.reveals) Letters::RevealNextLetter(key);
            // One text is written for the first death and one for the second. If Grandpa dies
            // first, rows 2 and 4 are used as they are. If Grandma does, her letter takes row 2
            // and his takes row 4, each rewritten to name the other grandparent.
            const std::string first = texts()[2], second = texts()[4];
            const std::string grandpaDead = c.grandmaDiedFirst ? DyingOrder::RewriteForGrandpa(second) : first;
            const std::string grandmaDead = c.grandmaDiedFirst ? DyingOrder::RewriteForGrandma(first) : second;
            EXPECT_EQ(store->getText(ProgressKeys::kLetterRevealOrder), c.order);
            // The flag is saved just when Grandma died first. A missing key therefore stands for
            // the other order, and the test checks for the key itself and not for a value.
            EXPECT_EQ(store->hasKey(ProgressKeys::kGrandmaDiedFirst), c.grandmaDiedFirst);
            EXPECT_EQ(text("GrandpaDead"), grandpaDead);
            EXPECT_EQ(text("GrandmaDead"), grandmaDead);
            // A copy, since the restart below builds the list anew. Comparing with it proves that
            // the rewritten texts are made again from the saved flag and order, for they are not
            // among the saved values checked here.
            const std::vector<std::string> shown = Letters::letters;

            start(language);
            EXPECT_EQ(Letters::letters.get(), shown) << "the same texts in the same places";
            EXPECT_EQ(text("GrandpaDead"), grandpaDead);
            EXPECT_EQ(text("GrandmaDead"), grandmaDead);
        }
    }
}

// The rewrite names the right grandparent in every language.
TEST_F(LettersTest, WhenGrandmaDiesFirstHerLetterNamesHer) {
    struct Case {
        Languages language;
        const char* names;
        const char* notNamed;
    };
    const Case cases[] = {{Languages::ENGLISH, "Grandma", "Grandpa"},
                          {Languages::GERMAN, "Großmutter", "Großvater"},
                          {Languages::CZECH, "Babička včera zemřela.", "Děda"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        store->deleteAll();
        start(c.language);
        // With no other letter revealed before it, this death is the first one, so the letter in
        // front carries the rewritten text. Finding the right name is not enough: a rewrite that
        // missed one place would still contain the other name.
        reveal({"GrandmaDead"});
        EXPECT_NE(frontBody().find(c.names), std::string::npos) << frontBody();
        EXPECT_EQ(frontBody().find(c.notNamed), std::string::npos) << frontBody();
    }
}

// Asking for the death letter alone yields two new letters. Grandma's own is put before it, so the
// count goes from 1 to 3 and the death letter gets the third date. Flipping from there wraps to
// the introduction and then reaches her first letter, which has the second date.
TEST_F(LettersTest, GrandmasDeathBeforeHerFirstLetterRevealsThatLetterFirst) {
    start();
    reveal({"GrandmaDead"});
    EXPECT_EQ(store->getText(ProgressKeys::kLetterRevealOrder), "Introduction,Grandma,GrandmaDead");
    EXPECT_EQ(store->getInt(ProgressKeys::kNumOfRevealedLetters), 3);
    EXPECT_EQ(Letters::letters.get(), (std::vector<std::string>{texts()[0], texts()[3], text("GrandmaDead")}));
    EXPECT_EQ(frontDate(), dates()[2]);
    open();
    EXPECT_EQ(flipThrough(2), (std::vector<std::string>{texts()[0], texts()[3]}));
    EXPECT_EQ(frontDate(), dates()[1]);
}

TEST_F(LettersTest, RevealingALetterAgainChangesAndSavesNothing) {
    start();
    reveal({"Grandpa", "Improvement"});
    // Revealing a new letter would set the seen mark to 0 and the revealing mark to 1. Both are
    // put to the opposite here, and the writes are counted after that, so a repeated reveal that
    // touched either would be noticed.
    store->setInt(ProgressKeys::kMostRecentLetterSeen, 1);
    store->setInt(ProgressKeys::kLetterRevealing, 0);
    const std::vector<std::string> before = Letters::letters;
    const int writes = store->writes;
    // The first, a middle and the newest letter are tried. In each case the front card has to stay
    // on the newest, so a repeated reveal does not jump back to the letter it names.
    for (const char* key : {"Introduction", "Grandpa", "Improvement"}) {
        SCOPED_TRACE(key);
        Letters::RevealNextLetter(key);
        EXPECT_EQ(store->writes, writes);
        EXPECT_EQ(Letters::letters.get(), before);
        EXPECT_EQ(Letters::numOfRevealedLetters.get(), 3);
        EXPECT_EQ(frontBody(), texts()[5]);
    }
}

// The method is called directly because the button is hidden with a single letter. The call must
// neither start a change nor leave the animating flag set, since that flag would block later
// flips.
TEST_F(LettersTest, NextLetterWithOneLetterDoesNothing) {
    start();
    open();
    letters().NextLetter();
    driver->runSeconds(2);
    EXPECT_FALSE(Letters::animating.get());
    EXPECT_EQ(Letters::currLetterNum.get(), 0);
    EXPECT_EQ(frontBody(), texts()[0]);
    EXPECT_EQ(front().object().name(), "LetterA");
    EXPECT_FALSE(find("NextLetterButton").activeSelf()) << "nothing to flip to";
}

TEST_F(LettersTest, NextLetterWithThreeLoopsFromTheNewestBackToTheFirst) {
    start();
    reveal({"Grandpa", "Grandma"});
    open();
    EXPECT_TRUE(find("NextLetterButton").activeSelf());
    EXPECT_EQ(frontBody(), texts()[3]);
    // The revealed rows are 0, 1 and 3, and the overlay opens on the newest. Four flips therefore
    // give 0 by wrapping round, then 1, 3, and 0 again, which shows that the loop also works a
    // second time.
    EXPECT_EQ(flipThrough(4), (std::vector<std::string>{texts()[0], texts()[1], texts()[3], texts()[0]}));
    EXPECT_EQ(frontDate(), dates()[0]);
    // At rest the front card is whole, in the middle and drawn over the other.
    EXPECT_EQ(front().anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(front().object().localScale().x, 1);
    EXPECT_FLOAT_EQ(back().object().localScale().x, Letters::kBackScale);
    EXPECT_GT(front().object().siblingIndex(), back().object().siblingIndex());
}

TEST_F(LettersTest, ATapDuringACardChangeIsIgnored) {
    start();
    reveal({"Grandpa", "Grandma"});
    open();
    letters().NextLetter();
    // Half a second is well inside the change that the first call started. Had the second call
    // counted, the index would have gone from 2 to 0 and on to 1, and Grandpa's letter would be in
    // front.
    driver->runSeconds(0.5);
    letters().NextLetter();
    driver->runSeconds(2);
    EXPECT_EQ(Letters::currLetterNum.get(), 0);
    EXPECT_EQ(frontBody(), texts()[0]);
}

// A change cut off by closing counts as done: the introduction, which it was leading to, is in
// front on reopening. The last flip shows that the overlay is not stuck, because an animating flag
// left set would make NextLetter do nothing.
TEST_F(LettersTest, ClosedDuringACardChangeTheCardsAreAtRestWhenItOpensAgain) {
    start();
    reveal({"Grandpa", "Grandma"});
    open();
    letters().NextLetter();
    driver->runSeconds(0.5);
    PostBox::postBox->HideLetter();
    driver->runFrames(1);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(InteractionController::IsTaviInteracting());

    open();
    EXPECT_EQ(frontBody(), texts()[0]);
    EXPECT_EQ(front().anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(front().object().localScale().x, 1);
    EXPECT_GT(front().object().siblingIndex(), back().object().siblingIndex());
    EXPECT_EQ(flipThrough(1), std::vector<std::string>{texts()[1]});
}

TEST_F(LettersTest, TheIconComesTenSecondsAfterARevealThenWobbles) {
    // Marks the only letter as read before the start, so the icon begins hidden and it is the
    // reveal that brings it up. The icon is then active at once but transparent, which is why the
    // checks look at its alpha.
    store->setInt(ProgressKeys::kMostRecentLetterSeen, 1);
    start();
    EXPECT_FALSE(icon().activeSelf()) << "read mail: no icon";
    reveal({"Grandpa"});
    EXPECT_TRUE(icon().activeSelf());
    EXPECT_EQ(iconImage().color.a, 0);
    EXPECT_EQ(store->getInt(ProgressKeys::kLetterRevealing), 1);
    EXPECT_EQ(postBoxSprite(), "PostBoxFull");
    // Counted from the reveal: at 9.9 seconds the icon is still transparent, at 10.1 the revealing
    // mark is cleared and the fade has begun, at 11.5 it is opaque, at 12.6 it is tilted and at
    // 13.8 level again. Changing one duration in the game shifts the checks that follow it.
    driver->runSeconds(9.9);
    EXPECT_EQ(iconImage().color.a, 0);
    driver->runSeconds(0.2);
    EXPECT_EQ(store->getInt(ProgressKeys::kLetterRevealing, -1), 0);
    EXPECT_GT(iconImage().color.a, 0);
    driver->runSeconds(1.4);
    EXPECT_EQ(iconImage().color.a, 1);
    // The wobble begins a second later and ends level.
    driver->runSeconds(1.1);
    EXPECT_NE(icon().localEulerAngles().z, 0);
    driver->runSeconds(1.2);
    EXPECT_EQ(icon().localEulerAngles().z, 0);
}

TEST_F(LettersTest, AStopWithinTenSecondsOfARevealReplaysTheWaitAndTheFade) {
    store->setInt(ProgressKeys::kMostRecentLetterSeen, 1);
    start();
    reveal({"Grandpa"});
    // Six seconds in, the revealing mark is still 1 in the store, and that is what makes the next
    // start wait again. Had the wait resumed with the four seconds left, the icon would be visible
    // by the check at 9.9 seconds.
    driver->runSeconds(6);
    start();
    EXPECT_TRUE(icon().activeSelf());
    EXPECT_EQ(iconImage().color.a, 0);
    driver->runSeconds(9.9);
    EXPECT_EQ(iconImage().color.a, 0) << "the whole ten seconds again";
    driver->runSeconds(1.7);
    EXPECT_EQ(iconImage().color.a, 1);
    EXPECT_EQ(store->getInt(ProgressKeys::kLetterRevealing, -1), 0);

    // The wait has now run out and the mark is 0, but the letter is still unread. So the icon is
    // there from the first frame, without a wait or a fade.
    start();
    EXPECT_EQ(iconImage().color.a, 1) << "unread, shown at once: nothing to replay";
}

TEST_F(LettersTest, TheIconAndThePostBoxShowWhetherTheNewestLetterIsRead) {
    struct Case {
        const char* name;
        int seen;  // -1: not saved
        bool unread;
    };
    const Case cases[] = {{"never opened", -1, true}, {"a new letter", 0, true}, {"read", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        // The -1 is never stored: the key stays absent, and an absent key has to give the same
        // result as a saved 0.
        if (c.seen >= 0) store->setInt(ProgressKeys::kMostRecentLetterSeen, c.seen);
        start();
        EXPECT_EQ(icon().activeSelf(), c.unread);
        EXPECT_EQ(postBoxSprite(), c.unread ? "PostBoxFull" : "PostBoxEmpty");
    }
}

TEST_F(LettersTest, ADamagedOrderNeverShowsALetterTwiceOrOneThatIsNone) {
    struct Case {
        const char* name;
        const char* order;
        int count;
        std::vector<int> entries;
    };
    // The entries are the rows expected to survive. Repeated and unknown keys are dropped, a
    // missing introduction is put in front, and the saved count does not add letters: with
    // "Introduction,Grandpa" and a count of 5, just rows 0 and 1 are shown.
    const Case cases[] = {
        {"a count larger than the order", "Introduction,Grandpa", 5, {0, 1}},
        {"a key twice", "Introduction,Grandpa,Grandpa,Final", 4, {0, 1, 6}},
        {"a key that is no letter", "Introduction,Uncle,Final", 3, {0, 6}},
        {"no introduction", "Grandma", 2, {0, 3}},
        {"empty", "", 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        store->setInt(ProgressKeys::kNumOfRevealedLetters, c.count);
        store->setText(ProgressKeys::kLetterRevealOrder, c.order);
        // Silences the log while the damaged values are read. The previous sink is put back right
        // after the start, so later messages go where they usually do.
        Log::Sink previous = Log::setSink([](Log::Level, std::string_view) {});
        start();
        Log::setSink(std::move(previous));
        std::vector<std::string> expected;
        for (int e : c.entries) expected.push_back(texts()[static_cast<std::size_t>(e)]);
        EXPECT_EQ(Letters::letters.get(), expected);
        EXPECT_EQ(frontBody(), expected.back());
        // The next reveal has to count on from the letters really held, not from the damaged
        // number. In the first case 5 was saved, two letters are held, and 3 is saved afterwards.
        reveal({"Improvement"});
        EXPECT_EQ(store->getInt(ProgressKeys::kNumOfRevealedLetters), static_cast<int>(expected.size()) + 1);
    }
}

// Every letter, in every language and in both orders of the deaths, stands
// whole on its card: no line wider than the body, none below it.
// At every text size: a larger one widens the cards, and the lines wrap anew.
TEST_F(LettersTest, EveryLetterFitsItsCardInEveryLanguageAndTextSize) {
    for (Languages language : {Languages::ENGLISH, Languages::GERMAN, Languages::CZECH}) {
        for (float textScale : Settings::kTextScales) {
            for (bool grandmaFirst : {false, true}) {
                store->deleteAll();
                // Set before the start, because the dictionary gets its wording of the two death
                // letters when the scene is loaded. No letter needs to be revealed, as the
                // dictionary holds all the keys, revealed or not.
                if (grandmaFirst) store->setInt(ProgressKeys::kGrandmaDiedFirst, 1);
                start(language);
                // Comes after the start and before open(), so that the frame run there arranges
                // the cards for this size before their rectangles are measured.
                Text::setSizeScale(textScale);
                open();
                Text& body = *Letters::letterABody.get();
                const Rect rect = body.object().getComponent<RectTransform>()->rect();
                const Rect card = front().rect();
                // The body stays on the card, and the card on the screen beside the controls.
                EXPECT_LE(rect.width, card.width);
                const auto corners = front().worldCorners();
                EXPECT_GE(corners[0].x, 0);
                // Corner 0 lies on the left side and corner 2 on the right, so this compares the
                // card's right edge with the left edge of the close button.
                EXPECT_LE(corners[2].x, find("CloseLetterButton").getComponent<RectTransform>()->worldCorners()[0].x);
                for (const char* key : Letters::kLetterKeys) {
                    SCOPED_TRACE(std::string(key) + " in language " + std::to_string(static_cast<int>(language)) +
                                 " at text size " + std::to_string(textScale));
                    // Writes each letter straight into the front body instead of flipping to it.
                    // Thus letters that were not revealed are measured too, on the same card and
                    // with the same font settings.
                    body.text = text(key);
                    const Text::Layout& layout = body.layout();
                    // Stops the test here if there are no lines, because size() is unsigned and
                    // subtracting 1 from zero below would wrap to a huge number.
                    ASSERT_FALSE(layout.lines.empty());
                    // The first line takes its full height and each further one adds a line skip
                    // times the spacing. Ten lines thus need one line height and nine skips.
                    const float height =
                        layout.lineHeight + layout.lineSkip * body.lineSpacing * static_cast<float>(layout.lines.size() - 1);
                    EXPECT_LE(height, rect.height);
                    for (const Text::Line& line : layout.lines) EXPECT_LE(line.width, rect.width) << line.text;
                }
            }
        }
    }
}

// Mistakes in a scene's letters or post box are load errors naming the
// object and the field.
TEST(LettersSceneCheck, ABrokenOverlayOrPostBoxIsRefused) {
    struct Case {
        const char* name;
        const char* letters;
        const char* postBox;
        std::vector<std::string> message;
    };
    // The letters and postBox strings are spliced into the entries of the two prefabs as
    // overrides, and an empty one leaves that prefab as shipped. Each case thus breaks one field,
    // and its message parts name the object or field at fault and the reason.
    const Case cases[] = {
        {"the cards in the wrong order", R"(, "children": {"Letters": {"set": {"Letters": {"letterA": "LetterB", "letterB": "LetterA"}}}})", "",
         {"LetterCanvases/Letters", "Letters.letterB", "just before letterA"}},
        {"a card that is no card", R"(, "children": {"Letters": {"set": {"Letters": {"letterA": "LetterShade"}}}})", "",
         {"Letters.letterA", "children 0 and 1"}},
        {"no handwriting font", R"(, "children": {"Letters": {"set": {"Letters": {"DancingScript": ""}}}})", "",
         {"Letters.DancingScript", "handwriting font"}},
        {"no icon", R"(, "children": {"Letters": {"set": {"Letters": {"letterIconObj": "LetterShade"}}}})", "",
         {"Letters.letterIconObj", "LetterReveal"}},
        {"a post box that opens something else", "",
         R"(, "children": {"PostBoxInteract": {"set": {"PostBoxInteract": {"puzzleBG": "LetterIcon"}}}})",
         {"PostBox/PostBoxInteract", "PostBoxInteract.puzzleBG", "no letters overlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver driver;
        Scene scene(1);
        const std::string text = std::string(R"({"objects": [{"prefab": "letters")") + c.letters +
                                 R"(}, {"prefab": "home/post_box")" + c.postBox + "}]}";
        try {
            SceneFiles::loadText(text, "broken.json", scene);
            // Without this, a scene that loads despite its mistake would skip the catch block and
            // the test would pass with nothing checked.
            ADD_FAILURE() << "the scene loaded";
        } catch (const SceneLoadError& e) {
            // The parts are searched one by one, so the wording between them may change without
            // breaking the test, as long as field and reason are still named.
            for (const std::string& part : c.message)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tavi
