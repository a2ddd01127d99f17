// The six text files as the game ships them: the counts in every language,
// letters of 60 to 120 words, the death letters written so that the dying-
// order swap rewrites them cleanly, and the credits headers.

#include "story/dying_order.hpp"
#include "story/language.hpp"
#include "story/menu_rows.hpp"
#include "story/text_files.hpp"

#include "platform/assets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tavi {
namespace {

constexpr std::size_t kGrandpaDead = 2;
constexpr std::size_t kGrandmaDead = 4;

const TextFiles::StoryTable& letters() {
    static const TextFiles::StoryTable table = TextFiles::ReadStory(Assets::text("letters"));
    return table;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ShippedTextsTest, EveryFileHasItsCountsInEveryLanguage) {
    struct File {
        const char* name;
        std::size_t entries;
    };
    const File story[] = {{"letters", Language::kLetterCount},
                          {"letter_dates", Language::kLetterCount},
                          {"fox", Language::kFoxLineCount},
                          {"owl", Language::kOwlLineCount},
                          {"astronomer", Language::kAstronomerLineCount}};
    for (const File& f : story) {
        EXPECT_NO_THROW(TextFiles::CheckStory(f.name, Assets::text(f.name), f.entries)) << f.name;
        for (const auto& entries : TextFiles::ReadStory(Assets::text(f.name)))
            for (const std::string& entry : entries) {
                EXPECT_FALSE(entry.empty()) << f.name;
                EXPECT_FALSE(has(entry, "\r")) << f.name << ": " << entry;
                EXPECT_NE(entry.front(), ' ') << f.name << ": " << entry;
                EXPECT_NE(entry.back(), ' ') << f.name << ": " << entry;
            }
    }
    EXPECT_NO_THROW(TextFiles::CheckMenu("menu", Assets::text("menu")));
    // A semicolon inside a caption starts a column nobody reads, and the
    // caption loses its end without a word.
    std::istringstream menuLines{std::string(Assets::text("menu"))};
    for (std::string line; std::getline(menuLines, line);)
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 2) << line;
}

TEST(ShippedTextsTest, LettersAreSixtyToAHundredAndTwentyWords) {
    for (int l = 0; l < kLanguageCount; ++l)
        for (std::size_t k = 0; k < Language::kLetterCount; ++k) {
            std::istringstream words(letters()[static_cast<std::size_t>(l)][k]);
            std::size_t count = 0;
            for (std::string w; words >> w;) ++count;
            EXPECT_GE(count, 60u) << kLanguageReadableNames[static_cast<std::size_t>(l)] << " letter " << k;
            EXPECT_LE(count, 120u) << kLanguageReadableNames[static_cast<std::size_t>(l)] << " letter " << k;
        }
}

// Each death letter names its grandparent only in the words the swap
// replaces, and never the other grandparent, so a rewritten letter is wholly
// about the one who died.
TEST(ShippedTextsTest, TheDyingOrderSwapRewritesBothDeathLettersInEveryLanguage) {
    struct Case {
        Languages language;
        std::vector<std::string> grandpaWords, grandmaWords;
        std::string grandmaDiedFirst, grandpaDiedSecond;
    };
    const Case cases[] = {
        {Languages::ENGLISH, {"Grandpa", "grandpa", "Grandfather", "grandfather"},
         {"Grandma", "grandma", "Grandmother", "grandmother"}, "Grandma died yesterday", "Grandpa passed away"},
        {Languages::GERMAN, {"Großvater", "Opa"}, {"Großmutter", "Oma"}, "Großmutter ist gestern gestorben",
         "Großvater für immer eingeschlafen"},
        // Czech declines the nouns: any other form of them would survive the swap.
        {Languages::CZECH, {"Děd", "děd"}, {"Babičk", "babičk"}, "Babička včera zemřela.", "Děda už není mezi námi."},
    };
    for (const Case& c : cases) {
        const auto& texts = letters()[static_cast<std::size_t>(c.language)];
        const std::string& language = std::string(kLanguageReadableNames[static_cast<std::size_t>(c.language)]);
        const std::string grandma = DyingOrder::RewriteForGrandma(texts[kGrandpaDead]);
        const std::string grandpa = DyingOrder::RewriteForGrandpa(texts[kGrandmaDead]);
        EXPECT_TRUE(has(grandma, c.grandmaDiedFirst)) << language << ": " << grandma;
        EXPECT_TRUE(has(grandpa, c.grandpaDiedSecond)) << language << ": " << grandpa;
        for (const std::string& word : c.grandpaWords) {
            EXPECT_FALSE(has(grandma, word)) << language << " '" << word << "' left in: " << grandma;
            EXPECT_FALSE(has(texts[kGrandmaDead], word)) << language << " '" << word << "' in grandma's death letter";
        }
        for (const std::string& word : c.grandmaWords) {
            EXPECT_FALSE(has(grandpa, word)) << language << " '" << word << "' left in: " << grandpa;
            EXPECT_FALSE(has(texts[kGrandpaDead], word)) << language << " '" << word << "' in grandpa's death letter";
        }
    }
}

TEST(ShippedTextsTest, TheCreditsEndOnTheOnlyHeaderWithTheYear) {
    const TextFiles::MenuTable menu = TextFiles::ReadMenu(Assets::text("menu"));
    for (int l = 0; l < kLanguageCount; ++l) {
        const auto headers = TextFiles::Split(menu.at(MenuRows::kCreditsHeaders).at(l), ',');
        for (std::size_t page = 0; page < headers.size(); ++page)
            EXPECT_EQ(has(headers[page], "2019"), page + 1 == headers.size()) << headers[page];
    }
}

} // namespace
} // namespace tavi
