#pragma once
// The entries of one part of a definition, read by key: the head (all before
// the first `track` line) or one music track (a `track` line and all up to
// the next). Every key read is ticked off; finish() reports the first one
// nobody asked for, so a misspelt key is an error, not a silent default.

#include "soundgen/definition.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace soundgen {

struct Range {
    double min;
    double max;
};

class Fields {
public:
    // The head of the definition.
    explicit Fields(const Definition& definition);

    // The entry of a key that may be given once; a second one is an error.
    const Entry* find(std::string_view key);
    const Entry& require(std::string_view key);
    // Every entry of a key that may repeat, in file order.
    std::vector<const Entry*> every(std::string_view key);
    // The tracks after the head; each is read and finished on its own.
    std::vector<Fields> tracks();

    double number(std::string_view key, double fallback, Range range);
    int integer(std::string_view key, int fallback, Range range);
    std::vector<double> numbers(std::string_view key, std::vector<double> fallback, Range range);
    // "yes" or "no"
    bool flag(std::string_view key, bool fallback);
    // A note name or a frequency in Hz.
    double frequency(std::string_view key);
    double frequency(std::string_view key, double fallback);

    // For values holding several items: `text` is one item of the entry.
    double toNumber(const Entry& entry, std::string_view text, Range range) const;
    double toFrequency(const Entry& entry, std::string_view text) const;

    // user names who reads this part ("voice pluck"), for the message.
    void finish(std::string_view user) const;
    [[noreturn]] void fail(const Entry& entry, std::string_view why) const;
    const Definition& definition() const { return *definition_; }

private:
    Fields(const Definition& definition, std::span<const Entry> entries, std::span<const Entry> tracks);

    const Definition* definition_;
    std::span<const Entry> entries_;
    std::vector<bool> used_;
    std::span<const Entry> tracks_;
    bool tracksRead_ = false;
};

} // namespace soundgen
