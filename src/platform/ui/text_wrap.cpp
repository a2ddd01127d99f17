/*
 * Breaks text into lines greedily. WrapText removes carriage returns and hands each stretch
 * between newlines to Wrapper::paragraph, which adds words for as long as the whole line, measured
 * anew each time, still fits. A word too wide for a line goes through breakWord. Finished lines
 * are appended to a vector owned by WrapText.
 */
#include "platform/ui/text_wrap.hpp"

#include "platform/ui/utf8.hpp"

namespace tavi {
namespace {

class Wrapper {
public:
    Wrapper(float maxWidth, const MeasureText& measure, std::vector<std::string>& out)
        : maxWidth_(maxWidth), measure_(measure), out_(out) {}

    void paragraph(std::string_view text) {
        std::string line;
        // Means that no word was taken yet, which differs from an empty line: a leading space
        // yields an empty first word, and the next one is joined to it by a space, so leading and
        // double spaces survive.
        bool empty = true;
        for (std::size_t start = 0;;) {
            const std::size_t space = text.find(' ', start);
            const std::string_view word =
                text.substr(start, space == std::string_view::npos ? text.npos : space - start);
            std::string candidate = empty ? std::string(word) : line + ' ' + std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                empty = false;
            } else {
                if (!empty) out_.push_back(std::move(line));
                // The remainder of a broken word starts the new line, and following words may join
                // it.
                line = breakWord(word);
                empty = false;
            }
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        out_.push_back(std::move(line));
    }

private:
    bool fits(std::string_view s) const {
        // The small slack keeps float rounding from breaking a line that measures just the full
        // width.
        return maxWidth_ <= 0 || measure_(s) <= maxWidth_ + 0.01f;
    }

    // Emits the whole lines a word fills alone and returns what is left of it.
    std::string breakWord(std::string_view word) {
        // With room for four equal characters, a word of ten emits two lines of four and returns
        // the last two.
        while (!fits(word)) {
            std::size_t cut = Utf8::next(word, 0);
            for (std::size_t next = cut; next < word.size();) {
                next = Utf8::next(word, next);
                if (!fits(word.substr(0, next))) break;
                cut = next;
            }
            // A line holds at least one code point, even one wider than the line.
            if (cut >= word.size()) break;
            out_.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        return std::string(word);
    }

    float maxWidth_;
    const MeasureText& measure_;
    std::vector<std::string>& out_;
};

} // namespace

std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const MeasureText& measure) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);
    std::vector<std::string> out;
    Wrapper wrapper(maxWidth, measure, out);
    std::string_view rest = clean;
    for (;;) {
        const std::size_t end = rest.find('\n');
        // Runs for empty stretches too, so empty text gives one empty line and a trailing newline
        // adds one.
        wrapper.paragraph(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return out;
}

} // namespace tavi
