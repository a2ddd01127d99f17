/*
 * Splits a definition at its first `track` line and hands out typed values by key. find() and
 * every() tick entries off in used_, and the typed readers go through find() before converting the
 * text. finish() looks for entries without a tick, so it has to come after the last read. The
 * entries stay in the Definition and are only pointed to, so it must outlive the Fields and
 * whatever tracks() returned.
 */
#include "soundgen/fields.hpp"

#include "soundgen/note_names.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace soundgen {

namespace {

constexpr Range kAudible{20.0, 20000.0};
constexpr std::string_view kTrack = "track";

bool startsTrack(const Entry& e) { return e.key == kTrack; }

std::string show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

// Delegates with all entries, then cuts them: with `track` lines at index 4 and 9, entries_ keeps
// 0 to 3 and tracks_ starts at 4. used_ is cut as well because it shares its indices with
// entries_. Without a `track` line the head is everything.
Fields::Fields(const Definition& definition) : Fields(definition, definition.entries(), {}) {
    const auto first = std::find_if(entries_.begin(), entries_.end(), startsTrack);
    const auto head = static_cast<std::size_t>(first - entries_.begin());
    tracks_ = entries_.subspan(head);
    entries_ = entries_.first(head);
    used_.resize(head);
}

Fields::Fields(const Definition& definition, std::span<const Entry> entries, std::span<const Entry> tracks)
    : definition_(&definition), entries_(entries), used_(entries.size(), false), tracks_(tracks) {}

const Entry* Fields::find(std::string_view key) {
    const Entry* found = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].key != key) continue;
        // The scan goes on after a match, since stopping there would let a second entry pass
        // unnoticed.
        if (found != nullptr) fail(entries_[i], "is given twice (first on line " + std::to_string(found->line) + ")");
        found = &entries_[i];
        used_[i] = true;
    }
    return found;
}

const Entry& Fields::require(std::string_view key) {
    const Entry* e = find(key);
    if (e == nullptr) definition_->failMissing(key);
    return *e;
}

std::vector<const Entry*> Fields::every(std::string_view key) {
    std::vector<const Entry*> out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].key != key) continue;
        out.push_back(&entries_[i]);
        used_[i] = true;
    }
    return out;
}

std::vector<Fields> Fields::tracks() {
    tracksRead_ = true;
    std::vector<Fields> out;
    auto begin = tracks_.begin();
    while (begin != tracks_.end()) {
        // tracks_ begins with a `track` line, so the search starts one past it; otherwise it would
        // find the same line again and never advance.
        const auto end = std::find_if(begin + 1, tracks_.end(), startsTrack);
        out.push_back(Fields(*definition_, {begin, end}, {}));
        begin = end;
    }
    return out;
}

double Fields::number(std::string_view key, double fallback, Range range) {
    const Entry* e = find(key);
    return e == nullptr ? fallback : toNumber(*e, e->value, range);
}

int Fields::integer(std::string_view key, int fallback, Range range) {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    // The range has to lie within int, or the cast below is undefined.
    const double v = toNumber(*e, e->value, range);
    if (v != std::floor(v)) fail(*e, "expected a whole number, got '" + e->value + "'");
    return static_cast<int>(v);
}

std::vector<double> Fields::numbers(std::string_view key, std::vector<double> fallback, Range range) {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    std::vector<double> out;
    for (const std::string_view item : split(e->value, ' ')) {
        if (!item.empty()) out.push_back(toNumber(*e, item, range));
    }
    return out;
}

bool Fields::flag(std::string_view key, bool fallback) {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    if (e->value == "yes") return true;
    if (e->value == "no") return false;
    fail(*e, "expected yes or no, got '" + e->value + "'");
}

double Fields::frequency(std::string_view key) {
    const Entry& e = require(key);
    return toFrequency(e, e.value);
}

double Fields::frequency(std::string_view key, double fallback) {
    const Entry* e = find(key);
    return e == nullptr ? fallback : toFrequency(*e, e->value);
}

double Fields::toNumber(const Entry& entry, std::string_view text, Range range) const {
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so the comparison with end rejects
    // "12x". It does accept "inf" and "nan", which isfinite() turns away.
    if (error != std::errc{} || stop != end || !std::isfinite(v)) {
        fail(entry, "expected a number, got '" + std::string(text) + "'");
    }
    if (v < range.min || v > range.max) {
        fail(entry, std::string(text) + " is out of range (" + show(range.min) + " to " + show(range.max) + ")");
    }
    return v;
}

double Fields::toFrequency(const Entry& entry, std::string_view text) const {
    // No note name starts with a digit, so the first character decides: "440" is read as Hz, "A2"
    // as a note.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return toNumber(entry, text, kAudible);
    if (const auto f = noteFrequency(text)) return *f;
    fail(entry, "expected a note name (like A2, C2s or H1) or a frequency in Hz, got '" + std::string(text) + "'");
}

void Fields::finish(std::string_view user) const {
    // If tracks() was never called, the first `track` line is reported ahead of any unread head
    // entry.
    if (!tracks_.empty() && !tracksRead_) fail(tracks_.front(), "is not read by " + std::string(user));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!used_[i]) fail(entries_[i], "is not read by " + std::string(user));
    }
}

void Fields::fail(const Entry& entry, std::string_view why) const { definition_->fail(entry, why); }

} // namespace soundgen
