#pragma once
// A clue of the world that the journal keeps once the player has found it.
// It sits on the thing that tells the clue and says when that counts as
// seen:
//
// - NearTavi: the thing is drawn whole (every sprite of it and its
//   children at half opacity or more), its middle is on screen and within
//   viewDistance of Tavi, and no close-up, talk or menu covers the view;
// - Shown: its object is shown at all (a close-up or overlay opened);
// - Told: only when the thing's own code calls See() (a tune that has
//   played through once).
//
// The clue is named after the thing's scene object unless clueName says
// otherwise; the journal's page for it is "Journal" + that name.

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <optional>

#include <string>

namespace tavi {

enum class ClueSeenWhen { NearTavi, Shown, Told };

class JournalClue : public Component {
public:
    static constexpr float kVisibleAlpha = 0.5f;

    // Set in the scene.
    std::string clueName;
    ClueSeenWhen seenWhen = ClueSeenWhen::NearTavi;
    float viewDistance = 12;

    // The clue's name: clueName, or the object's.
    std::string clue() const;
    // The player has taken the clue in; saved at once.
    void See();

protected:
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    bool inViewOfTavi() const;
    // The middle of its sprites, while every one of them is drawn.
    std::optional<Vec3> drawnCentre() const;
    bool seen = false;
};

} // namespace tavi
