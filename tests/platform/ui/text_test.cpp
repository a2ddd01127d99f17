// Text labels: wrapping rules, the German and Czech letters in both fonts,
// the layout of real lines, what re-rasterises, and a missing font.

#include "test_name.hpp"
#include "platform/log.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/font_stack.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_wrap.hpp"
#include "platform/ui/utf8.hpp"
#include "ui_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tavi {
namespace {

using test::centred;
using test::place;
using test::UiTest;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct WrapCase {
    const char* name;
    const char* text;
    // In the unit of the measuring function passed to WrapText; zero turns wrapping off.
    float width;
    std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

// Every code point 10 wide, so the cases read as counts of letters.
float tenPerCodePoint(std::string_view s) {
    // Counts code points, not bytes, so "ž" is 10 wide although it takes two bytes.
    return 10.0f * static_cast<float>(Utf8::decode(s).size());
}

TEST_P(WrapTest, BreaksLines) {
    const WrapCase& c = GetParam();
    EXPECT_THAT(WrapText(c.text, c.width, tenPerCodePoint), ElementsAreArray(c.lines));
}

// In AtTheLastSpaceThatFits, "one two" is exactly 70 wide and stays whole, so a line may fill the
// width completely. In LongWordAfterAShortOne, the long word starts on a line of its own instead
// of filling up the one with "xx", and "yy" cannot join "efgh", as that would be 70 wide against
// 40. NarrowerThanALetter still puts one letter on each line, which keeps the wrapping moving
// forward. Empty text gives one empty line, not none. The malformed literal is split into pieces
// because "c" and "d" are hex digits and would otherwise be read as part of the \xFF escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, WrapTest,
    ::testing::Values(
        WrapCase{"Fits", "one two", 70, {"one two"}},
        WrapCase{"AtTheLastSpaceThatFits", "one two three", 70, {"one two", "three"}},
        WrapCase{"ExplicitBreaks", "a\nb c\n\nd", 1000, {"a", "b c", "", "d"}},
        WrapCase{"CarriageReturnsDropped", "line\r\nnext", 1000, {"line", "next"}},
        WrapCase{"LongWordByLetters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        WrapCase{"LongWordAfterAShortOne", "xx abcdefgh yy", 40, {"xx", "abcd", "efgh", "yy"}},
        // Two-byte letters are never split.
        WrapCase{"CzechWordByLetters", "žluťoučký kůň", 50, {"žluťo", "učký", "kůň"}},
        WrapCase{"GermanWords", "Größe süß", 50, {"Größe", "süß"}},
        WrapCase{"MalformedByteIsOneLetter",
                 "ab\xFF"
                 "cd",
                 20,
                 {"ab",
                  "\xFF"
                  "c",
                  "d"}},
        WrapCase{"NarrowerThanALetter", "ab", 5, {"a", "b"}},
        WrapCase{"NoWidthNoWrap", "a long line", 0, {"a long line"}},
        WrapCase{"Empty", "", 100, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, MalformedBytesReadAsReplacementLetters) {
    const struct {
        const char* bytes;
        std::u32string codePoints;
    } cases[] = {
        {"a\xC3\xA4\xC5\x99", U"aäř"},
        {"\xF0\x9F\x99\x82", U"\U0001F642"},
        {"\xC3", U"\uFFFD"},                     // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\x80z", U"\uFFFDz"},                   // a lone continuation byte
    };
    // An invalid sequence gives one replacement letter per byte in the overlong and surrogate
    // cases, so two and three of them, and decoding picks up again at the next good byte, as the
    // "z" shows.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::decode(c.bytes), c.codePoints) << c.bytes;
}

constexpr const char* kGermanLetters = "äöüßÄÖÜ";
constexpr const char* kCzechLetters = "ěščřžýáíéůúňťďĚŠČŘŽÝÁÍÉŮÚŇŤĎ";

// The ink of a rendered line: the sum of its alpha.
long inkOf(const BitmapRef& bitmap) {
    long ink = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. A null
    // bitmap fails the condition at once and counts as no ink.
    for (std::size_t i = 3; bitmap && i < bitmap->rgba.size(); i += 4)
        ink += bitmap->rgba[i];
    return ink;
}

TEST(FontGlyphs, TheFallbackFontHasEveryGermanAndCzechLetter) {
    // Asks the single font directly; a FontStack could answer for a glyph that comes from
    // elsewhere.
    const auto font = Font::get(FontStack::kFallback, 32);
    for (const char* letters : {kGermanLetters, kCzechLetters})
        for (char32_t c : Utf8::decode(letters))
            EXPECT_TRUE(font->providesGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(FontGlyphs, TheHandwritingFontHasEveryGermanAndCzechLetter) {
    // The letters are written in it, not borrowed from the fallback.
    const auto font = Font::get("KaushanScript-Regular", 32);
    for (const char* letters : {kGermanLetters, kCzechLetters})
        for (char32_t c : Utf8::decode(letters))
            EXPECT_TRUE(font->providesGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

class FontGlyphTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FontGlyphTest, DrawsEveryGermanAndCzechLetter) {
    const FontStack font(GetParam(), 32);
    for (const char* letters : {kGermanLetters, kCzechLetters})
        for (std::size_t at = 0, next; at < std::string_view(letters).size(); at = next) {
            // Offsets are in bytes: next() gives the start of the following letter, so the
            // substring holds one whole letter, two bytes for "ä".
            next = Utf8::next(letters, at);
            const std::string letter = std::string(letters).substr(at, next - at);
            EXPECT_TRUE(font.providesGlyph(Utf8::decode(letter).front())) << letter;
            // A missing glyph draws an empty box or nothing at all.
            EXPECT_GT(inkOf(font.render(letter)), 255 * 20) << letter;
        }
}

TEST_P(FontGlyphTest, MeasuresALetterWithItsMarkLikeItsBaseLetter) {
    const FontStack font(GetParam(), 32);
    // Read as bytes, each of these letters would be two glyphs and twice as wide.
    const std::vector<std::pair<const char*, const char*>> pairs{
        {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "A"}, {"Ö", "O"}, {"Ü", "U"},
        {"ě", "e"}, {"š", "s"}, {"č", "c"}, {"ř", "r"}, {"ž", "z"}, {"ý", "y"},
        {"á", "a"}, {"í", "i"}, {"é", "e"}, {"ů", "u"}, {"ú", "u"}, {"ň", "n"},
        {"ť", "t"}, {"ď", "d"}, {"Ř", "R"}, {"Ů", "U"}};
    // The limit of 1.6 leaves room for marks set beside the letter, as in "ť" and "ď", yet stays
    // below the doubled width that two glyphs would give. With a base 20 wide, the marked letter
    // must stay under 32.
    for (const auto& [marked, base] : pairs) {
        EXPECT_GT(font.measure(marked), 0) << marked;
        EXPECT_LT(font.measure(marked), font.measure(base) * 1.6) << marked;
    }
    EXPECT_LT(font.measure("ß"), font.measure("ss") * 1.2);
}

TEST_P(FontGlyphTest, ACzechWordIsOneLineOnOneBaseline) {
    const FontStack font(GetParam(), 32);
    const BitmapRef word = font.render("kůň řeší");
    ASSERT_TRUE(word);
    // The height belongs to the font, not to the letters in the text, so lines with and without
    // marks can be stacked evenly.
    EXPECT_EQ(word->height, font.height());
    EXPECT_EQ(word->width, font.measure("kůň řeší"));
    // Seven letters leave far more ink than one, whichever font draws them.
    EXPECT_GT(inkOf(word), inkOf(font.render("k")) * 3);
}

// The hyphen in the second font name is not allowed in a gtest parameter name, so the name goes
// through caseName() first.
INSTANTIATE_TEST_SUITE_P(Fonts, FontGlyphTest,
                         ::testing::Values("DejaVuSans", "KaushanScript-Regular"),
                         [](const auto& info) { return test::caseName(info.param); });

struct LineCase {
    const char* name;
    const char* font;
    const char* text;
};

class TextLayoutTest : public UiTest, public ::testing::WithParamInterface<LineCase> {};

// Greedy wrapping: each line fits, and no line could take the next word.
TEST_P(TextLayoutTest, WrapsARealLineInTheRectWidth) {
    constexpr float kRectWidth = 160;
    constexpr int kFontSize = 20;
    Text* text = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        text = &centred(canvas, "Label", {0, 0}, {kRectWidth, 200}).object().addComponent<Text>();
        text->font = GetParam().font;
        text->fontSize = kFontSize;
        text->text = GetParam().text;
    });
    const Text::Layout& layout = text->layout();
    // The canvas scale is 2: lines are rasterised at 40 px and measured back in UI units.
    const FontStack font(GetParam().font, static_cast<int>(kFontSize * kScale));
    // With three lines or more, the check on the next word below runs at least twice.
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Text::Line& line = layout.lines[i];
        SCOPED_TRACE(line.text);
        EXPECT_LE(line.width, kRectWidth);
        EXPECT_FLOAT_EQ(line.width, font.measure(line.text) / kScale);
        ASSERT_TRUE(line.bitmap);
        EXPECT_EQ(line.bitmap->height, font.height());
        // Two UI units of slack are four bitmap pixels at this scale.
        EXPECT_NEAR(line.bitmap->width / kScale, line.width, 2);
        if (i + 1 < layout.lines.size()) {
            const std::string next = layout.lines[i + 1].text;
            // If the next line is a single word, find() returns npos and substr() takes all of it.
            const std::string longer = line.text + " " + next.substr(0, next.find(' '));
            EXPECT_GT(font.measure(longer) / kScale, kRectWidth);
        }
        // Each break replaced one space, so joining the lines with spaces must give back the text;
        // a lost or doubled word would show here.
        joined += (i ? " " : "") + line.text;
    }
    EXPECT_EQ(joined, GetParam().text);
    EXPECT_FLOAT_EQ(layout.lineSkip, font.lineSkip() / kScale);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextLayoutTest,
    ::testing::Values(
        LineCase{"CzechDejaVu", "DejaVuSans", "Příliš žluťoučký kůň úpěl ďábelské ódy nad řekou."},
        LineCase{"CzechKaushanScript", "KaushanScript-Regular",
                 "Příliš žluťoučký kůň úpěl ďábelské ódy nad řekou."},
        LineCase{"GermanDejaVu", "DejaVuSans", "Größere Äpfel übergießen süße Füße mit Öl."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ColourSpacingAndAlignmentKeepTheRasterisedLines) {
    Text* text = nullptr;
    RectTransform* rt = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        rt = &centred(canvas, "Label", {0, 0}, {400, 100});
        text = &rt->object().addComponent<Text>();
        text->fontSize = 20;
        text->text = "Dobrý den, babičko";
    });
    const BitmapRef first = text->layout().lines.at(0).bitmap;
    text->color = {1, 0, 0, 0.25f};
    text->lineSpacing = 0.9f;
    text->alignment = TextAlignment::LowerRight;
    rt->object().setLocalScale({2, 2, 1});
    // Compares the bitmap references, not the pixels: an equal picture drawn anew would not pass.
    // Colour, spacing, alignment and the object's own scale must therefore leave the rasterised
    // line as it is.
    EXPECT_EQ(text->layout().lines.at(0).bitmap, first);

    text->text = "Dobrý den, dědo";
    EXPECT_NE(text->layout().lines.at(0).bitmap, first);
    EXPECT_EQ(text->layout().lines.at(0).text, "Dobrý den, dědo");

    // From 400 to 80 units wide, the same text no longer fits on one line, so a changed rect must
    // lead to new wrapping.
    rt->setSizeDelta({80, 100});
    EXPECT_GT(text->layout().lines.size(), 1u);
}

TEST_F(UiTest, AMissingFontIsReportedWithItsFileAndDrawsNothing) {
    std::vector<std::string> errors;
    // The sink captures the local vector by reference, so the previous one has to be put back
    // before this test ends.
    const auto previous = Log::setSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    Text* text = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        text = &centred(canvas, "Label", {0, 0}, {300, 100}).object().addComponent<Text>();
        text->font = "NoSuchFont";
        text->text = "Hallo";
    });
    EXPECT_TRUE(text->layout().lines.empty());
    // The second call is deliberate: together with the count of one below, it shows that the error
    // is reported once and not at every layout.
    EXPECT_TRUE(text->layout().lines.empty());
    // Restored ahead of the ASSERT, which leaves the test at once on failure and would skip a
    // later restore.
    Log::setSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Canvas/Label"));
    EXPECT_THAT(errors[0], HasSubstr("field font"));
    EXPECT_THAT(errors[0], HasSubstr("fonts/NoSuchFont.ttf"));
    EXPECT_THAT(errors[0], HasSubstr("fonts/NoSuchFont.otf"));

    try {
        // Asked directly, Font throws where the label only logs. A name that already has its
        // extension must appear in the message as that file.
        Font::get("Missing.otf", 20);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("fonts/Missing.otf"));
    }
}

} // namespace
} // namespace tavi
