/*
 * Turns `notes` lines into notes at running beat positions, which carry on from one append() call
 * to the next.
 */
#include "soundgen/score.hpp"

namespace soundgen {

void Score::append(const Fields& fields, const Entry& entry) {
    for (const std::string_view item : split(entry.value, ' ')) {
        if (item.empty()) continue;
        const std::vector<std::string_view> parts = split(item, ':');
        if (parts.size() > 2) fields.fail(entry, "'" + std::string(item) + "' has more than one ':'");
        const double beats = parts.size() == 2 ? fields.toNumber(entry, parts[1], kBeats) : step_;
        if (parts[0] != "-") {
            Note note{beats_, beats, {}};
            for (const std::string_view pitch : split(parts[0], '+')) note.frequencies.push_back(fields.toFrequency(entry, pitch));
            notes_.push_back(std::move(note));
        }
        // Rests advance too: with a step of 1, "C2:2 - G2" starts its notes at 0 and 3 and ends at
        // 4.
        beats_ += beats;
    }
}

} // namespace soundgen
