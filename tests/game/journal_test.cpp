// The clue journal as the islands ship it: a clue is there once seen and
// not before, in the order found, kept over a restart and gone with a new
// game; the in-game menu opens it; every hint of the world has its page.

#include "menus_fixture.hpp"

#include "interaction/interaction_controller.hpp"
#include "journal/clue_record.hpp"
#include "journal/journal.hpp"
#include "journal/journal_clue.hpp"
#include "menus/menu.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/language.hpp"
#include "story/language_text_select.hpp"
#include "story/letters.hpp"
#include "world/tavi_controller.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace tavi::test {
namespace {

// The bark's marks in the glade, and a place on the far side of the island.
constexpr Vec3 kBesideTheBark{-55, 82, 0};
constexpr Vec3 kFarFromTheBark{-50, 40, 0};

class JournalTest : public MenusFixture {
protected:
    void startIsland(int buildIndex) {
        start(buildIndex);
        d().runSeconds(0.6);
    }
    Journal& journal() { return get<Journal>("Journal"); }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    void putTavi(Vec3 at) {
        TaviController::Tavi->getComponent<TaviController>()->SetTavisPosition(at);
        d().runSeconds(0.2);
    }
    // Through the in-game menu, as the player does.
    void openJournal() {
        tap("MenuButton");
        d().runSeconds(1.5);
        tap("JournalButton");
    }
};

TEST_F(JournalTest, AClueIsThereOnlyOnceSeen) {
    startIsland(1);
    putTavi(kFarFromTheBark);
    EXPECT_FALSE(ClueRecord::Seen("TreeBarkHint"));
    // Near the bark but with the view covered by a close-up: not seen.
    InteractionController::SetTaviInteractingTrue(false, false);
    putTavi(kBesideTheBark);
    EXPECT_FALSE(ClueRecord::Seen("TreeBarkHint"));
    InteractionController::SetTaviInteractingFalse();
    putTavi(kFarFromTheBark);

    openJournal();
    EXPECT_TRUE(shown("JournalEmpty"));
    EXPECT_FALSE(find("JournalTreeBarkHint").activeSelf());
    tap("JournalClose");
    EXPECT_FALSE(journal().isOpen());

    putTavi(kBesideTheBark);
    EXPECT_EQ(ClueRecord::FoundAt("TreeBarkHint"), 1);
    openJournal();
    EXPECT_TRUE(shown("JournalTreeBarkHint/Drawing"));
    EXPECT_FALSE(shown("JournalEmpty"));
    // Nothing else is given away.
    for (const std::string& clue : journal().clues())
        EXPECT_EQ(find("Journal" + clue).activeSelf(), clue == "TreeBarkHint") << clue;
}

TEST_F(JournalTest, TheMenuHandsTheLockToTheJournalAndClosingFreesTavi) {
    startIsland(2);
    openJournal();
    EXPECT_TRUE(journal().isOpen());
    EXPECT_FALSE(find("MenuCanvas").activeSelf());
    EXPECT_TRUE(InteractionController::TaviInteracting);
    d().engine().pressBack();
    d().runFrames(2);
    EXPECT_FALSE(journal().isOpen());
    EXPECT_FALSE(find("MenuCanvas").activeSelf());
    EXPECT_FALSE(InteractionController::TaviInteracting);
    // A tap beside the book closes it too; one on the book does not.
    openJournal();
    tap("JournalBook");
    EXPECT_TRUE(journal().isOpen());
    d().pressScreen({20, 20});
    d().runFrames(1);
    d().release();
    d().runFrames(1);
    EXPECT_FALSE(journal().isOpen());
}

TEST_F(JournalTest, PagesFollowTheOrderOfFindingTwoASpread) {
    startIsland(6);
    for (const char* clue : {"LeverMural", "TreeBarkHint", "MoverSigns"}) ClueRecord::MarkSeen(clue);
    // Seen again, a clue keeps its place.
    ClueRecord::MarkSeen("LeverMural");
    journal().Open();
    EXPECT_EQ(journal().pagesShown(), (std::vector<std::string>{"LeverMural", "TreeBarkHint", "MoverSigns"}));
    // It opens on the newest spread: the third page alone on the left.
    EXPECT_EQ(journal().spread(), 1);
    EXPECT_TRUE(shown("JournalMoverSigns/Sign1"));
    EXPECT_FALSE(shown("JournalLeverMural/Drawing"));
    EXPECT_FALSE(shown("JournalNext"));
    EXPECT_EQ(get<RectTransform>("JournalMoverSigns").anchoredPosition(), Journal::kLeftPage);
    tap("JournalPrevious");
    EXPECT_EQ(journal().spread(), 0);
    EXPECT_TRUE(shown("JournalLeverMural/Drawing"));
    EXPECT_TRUE(shown("JournalTreeBarkHint/Drawing"));
    EXPECT_FALSE(shown("JournalMoverSigns/Sign1"));
    EXPECT_EQ(get<RectTransform>("JournalLeverMural").anchoredPosition(), Journal::kLeftPage);
    EXPECT_EQ(get<RectTransform>("JournalTreeBarkHint").anchoredPosition(), Journal::kRightPage);
    EXPECT_FALSE(shown("JournalPrevious"));
    tap("JournalNext");
    EXPECT_EQ(journal().spread(), 1);
}

TEST_F(JournalTest, ARestartKeepsThePagesAndANewGameClearsThem) {
    startIsland(1);
    putTavi(kBesideTheBark);
    ClueRecord::MarkSeen("LeverMural");
    // Saved at once, without waiting for a quit.
    EXPECT_TRUE(store->hasKey(ProgressKeys::journalSeen("TreeBarkHint")));

    startIsland(1);
    journal().Open();
    EXPECT_EQ(journal().pagesShown(), (std::vector<std::string>{"TreeBarkHint", "LeverMural"}));

    GameProgressRecord::DeleteAll();
    startIsland(1);
    putTavi(kFarFromTheBark);
    journal().Open();
    EXPECT_TRUE(journal().pagesShown().empty());
    EXPECT_TRUE(shown("JournalEmpty"));
}

// The bird's tablets count only once all five show: not while they are
// still hidden, nor while the last is fading in.
TEST_F(JournalTest, AClueCountsOnlyOnceItIsDrawnWhole) {
    startIsland(7);
    SceneObject& glyphs = find("BirdGlyphs");
    putTavi(glyphs.position() + Vec3{0, -4, 0});
    EXPECT_FALSE(ClueRecord::Seen("BirdGlyphs"));
    const auto sprites = glyphs.getComponentsInChildren<SpriteRenderer>();
    ASSERT_EQ(sprites.size(), 5u);
    for (SpriteRenderer* sprite : sprites) sprite->color.a = 1;
    sprites.back()->color.a = 0.3f;
    d().runSeconds(0.2);
    EXPECT_FALSE(ClueRecord::Seen("BirdGlyphs"));
    sprites.back()->color.a = 1;
    d().runSeconds(0.2);
    EXPECT_TRUE(ClueRecord::Seen("BirdGlyphs"));
}

TEST_F(JournalTest, TheLettersCountOnceOpenedAndTheirPageListsTheDatesRevealed) {
    startIsland(1);
    Letters::RevealNextLetter("Grandpa");
    d().runFrames(1);
    EXPECT_FALSE(ClueRecord::Seen("Letters"));
    find("Letters").setActive(true);
    d().runFrames(2);
    EXPECT_TRUE(ClueRecord::Seen("Letters"));
    find("Letters").setActive(false);
    journal().Open();
    d().runFrames(1);
    EXPECT_EQ(get<Text>("JournalLetters/Dates").text, "12 June 2019\n30 June 2019");
}

// What the world tells, by the name of the thing that tells it: each has a
// page with a drawing and a caption in every language.
const std::vector<std::string> kWorldHints{
    "TreeBarkHint", // the tree stone
    "Frogs",        // the lake ball
    "LeverMural",   // the levers
    "MoverSigns",   // the mover discs
    "Gramophone",   // the organ: the record's melody
    "Astronomer",   // the stars
    "GraveGlyphs",  // the spinner
    "BirdGlyphs",   // the flower
    "Letters",      // the final dial: the letters' dates
};

TEST_F(JournalTest, EveryHintOfTheWorldHasAPageInEveryLanguage) {
    std::set<std::string> barkCaptions;
    for (const char* language : {"ENGLISH", "GERMAN", "CZECH"}) {
        SCOPED_TRACE(language);
        start(1, [&] { Language::SwitchLanguage(language); });
        start(1);
        const std::vector<std::string> clues = journal().clues();
        for (const std::string& hint : kWorldHints) {
            SCOPED_TRACE(hint);
            ASSERT_NE(std::find(clues.begin(), clues.end(), hint), clues.end());
            SceneObject& page = find("Journal" + hint);
            ASSERT_GE(page.childCount(), 2u);
            const auto* caption = page.find("Caption")->getComponent<LanguageTextSelect>();
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(Language::GetText(caption->textNum).empty());
            if (hint == "TreeBarkHint") barkCaptions.insert(Language::GetText(caption->textNum));
        }
    }
    // Each in its own language.
    EXPECT_EQ(barkCaptions.size(), 3u);
}

TEST_F(JournalTest, EveryClueOfTheShippedIslandsHasItsPage) {
    for (int island : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(island);
        start(island);
        const std::vector<std::string> pages = journal().clues();
        std::vector<JournalClue*> clues;
        for (std::size_t r = 0; r < d().scene().rootCount(); ++r)
            for (JournalClue* clue : d().scene().root(r).getComponentsInChildren<JournalClue>(true))
                clues.push_back(clue);
        for (JournalClue* clue : clues)
            EXPECT_NE(std::find(pages.begin(), pages.end(), clue->clue()), pages.end()) << clue->object().path();
    }
}

} // namespace
} // namespace tavi::test
