#pragma once
// One dot on the tree stone's face: black or white, flipped by a tap. Its
// colour is the sprite it shows, nothing else; it is not saved.

#include "platform/component.hpp"
#include "platform/sprite.hpp"

#include <optional>

namespace tavi {

class AudioSource;
class SceneObject;
class SpriteRenderer;

class StonePuzzleDot : public Component {
public:
    SpriteRenderer* dotRenderer = nullptr;
    SpriteRef whiteDot;
    SpriteRef blackDot;
    AudioSource* dotSound = nullptr;

    // Plays the dot's sound and shows the other colour.
    void ChangeDot();
    bool HasWhiteDot() const;

    // A dot's number is the digit right after "Dot" in its name ("Dot4"
    // is 4); none when the name has no such digit.
    static std::optional<int> NumberOf(const SceneObject& dot);

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
};

} // namespace tavi
