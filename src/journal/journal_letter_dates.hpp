#pragma once
// The letters' page of the journal: its Text lists the date of every letter
// revealed so far, one a line, in the order they came, each time the page
// is shown.

#include "platform/component.hpp"

namespace tavi {

class JournalLetterDates : public Component {
protected:
    void onEnable() override;
    void validate(SceneCheck& check) const override;
};

} // namespace tavi
