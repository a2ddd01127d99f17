/*
 * Fills the journal page's Text with letter dates each time the component is enabled, rebuilding
 * the whole string from the shared state in Letters.
 */
#include "journal/journal_letter_dates.hpp"

#include "story/letters.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace tavi {

void JournalLetterDates::onEnable() {
    auto* label = object().getComponent<Text>();
    if (!label) return;
    const std::vector<std::string>& dates = Letters::dates;
    // The smaller count bounds the index: 5 dates and 2 keys give the first 2 dates, 5 dates and 7
    // keys give all 5.
    const std::size_t revealed = std::min(dates.size(), Letters::letterKeys->size());
    std::string lines;
    for (std::size_t i = 0; i < revealed; ++i) lines += (i ? "\n" : "") + dates[i];
    label->text = lines;
}

void JournalLetterDates::validate(SceneCheck& check) const {
    if (!object().getComponent<Text>()) check.problem("", "needs a Text on its own object");
}

namespace {
const ComponentRegistration<JournalLetterDates> registration{"JournalLetterDates"};
} // namespace

} // namespace tavi
