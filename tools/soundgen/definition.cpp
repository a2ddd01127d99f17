/*
 * Reads the line-based "key value" text of a sound definition into an ordered list of entries and
 * hashes that list. Loading a file only reads its bytes and hands them to the parser, so text and
 * files obey the same rules. Each entry keeps its line number, so that errors found after parsing
 * can still point at the source; the failure helpers all end in a thrown DefinitionError that
 * starts with the file name.
 */
#include "soundgen/definition.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace soundgen {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool isKey(std::string_view key) {
    for (const char c : key) {
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    }
    return !key.empty();
}

} // namespace

// Keeps empty pieces, so n separators always give n + 1 parts: "E2++G2" split at '+' gives "E2",
// "" and "G2", and empty text gives one empty part. The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(pos));
            return out;
        }
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

Definition Definition::parse(std::string_view text, std::string fileName) {
    Definition d;
    // Set before the loop, because the failure helpers put it into their messages.
    d.fileName_ = std::move(fileName);
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(pos, end - pos);
        pos = end + 1;
        ++line;

        // The comment goes first and the blanks after, so "2   # two" leaves "2". Trimming also
        // removes the '\r' of CRLF line ends, which the binary read in load keeps.
        content = trim(content.substr(0, content.find('#')));
        if (content.empty()) continue;
        const auto gap = content.find_first_of(" \t");
        const std::string_view key = content.substr(0, gap);
        const std::string_view value = gap == std::string_view::npos ? std::string_view{} : trim(content.substr(gap));
        if (!isKey(key)) {
            d.failAt(line, "'" + std::string(key) + "' is not a key (keys are lower-case letters and '_')");
        }
        Entry entry{std::string(key), std::string(value), line};
        // Values separated by tabs or by spaces then look the same to later splitting and to the
        // fingerprint.
        std::replace(entry.value.begin(), entry.value.end(), '\t', ' ');
        // Only a key standing alone gets here with no value, as the content has already been
        // trimmed.
        if (value.empty()) d.fail(entry, "has no value");
        d.entries_.push_back(std::move(entry));
    }
    return d;
}

Definition Definition::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DefinitionError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

std::uint64_t Definition::fingerprint() const {
    // FNV-1a: small, and the same everywhere.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](std::string_view s) {
        for (const char c : s) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the hash between platforms.
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    };
    // Line numbers and the file name stay out, so comments and blank lines do not change the
    // result, but the order of entries does.
    for (const Entry& e : entries_) {
        mix(e.key);
        // The separators keep neighbouring strings apart, so "ab" with "c" differs from "a" with
        // "bc". The length is explicit because a view made from the bare literal would stop at the
        // NUL and be empty.
        mix(std::string_view("\0", 1));
        mix(e.value);
        mix("\n");
    }
    return hash;
}

void Definition::fail(const Entry& entry, std::string_view why) const {
    failAt(entry.line, "field '" + entry.key + "': " + std::string(why));
}

void Definition::failMissing(std::string_view key) const {
    throw DefinitionError(fileName_ + ": field '" + std::string(key) + "' is missing");
}

void Definition::failAt(int line, std::string_view why) const {
    throw DefinitionError(fileName_ + ":" + std::to_string(line) + ": " + std::string(why));
}

} // namespace soundgen
