/*
 * Holds one dot whose colour is read straight from its renderer's sprite. ChangeDot() swaps that
 * sprite, and HasWhiteDot() compares it for the puzzle's check and for the face in the world.
 */
#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <cctype>

namespace tavi {

void StonePuzzleDot::start() {
    dotRenderer = object().getComponent<SpriteRenderer>();
    dotSound = object().getComponent<AudioSource>();
}

void StonePuzzleDot::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "a dot needs a SpriteRenderer");
    if (!whiteDot) check.problem("whiteDot", "a dot needs its white picture");
    if (!blackDot) check.problem("blackDot", "a dot needs its black picture");
    if (!NumberOf(object())) check.problem("", "a dot is named \"Dot\" and a digit, as \"Dot4\"");
}

void StonePuzzleDot::ChangeDot() {
    if (dotSound) dotSound->play();
    if (!dotRenderer) return;
    // Any sprite other than the black one turns black, so a dot showing neither picture becomes
    // black first.
    dotRenderer->sprite = dotRenderer->sprite == blackDot ? whiteDot : blackDot;
}

bool StonePuzzleDot::HasWhiteDot() const { return dotRenderer && whiteDot && dotRenderer->sprite == whiteDot; }

std::optional<int> StonePuzzleDot::NumberOf(const SceneObject& dot) {
    const std::string& name = dot.name();
    // The length is checked before the fourth character is read, and the cast is needed because
    // isdigit is undefined for negative char values. Only one digit counts: "Dot12" gives 1.
    if (!name.starts_with("Dot") || name.size() < 4 || !std::isdigit(static_cast<unsigned char>(name[3])))
        return std::nullopt;
    return name[3] - '0';
}

namespace {
const ComponentRegistration<StonePuzzleDot> registration{"StonePuzzleDot", [](FieldList<StonePuzzleDot>& f) {
    f.add("whiteDot", &StonePuzzleDot::whiteDot).add("blackDot", &StonePuzzleDot::blackDot);
}};
} // namespace

} // namespace tavi
