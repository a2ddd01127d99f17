/*
 * Copies the colours of the close-up's dots onto the stone in the world. Each frame update() pairs
 * the children of both faces by index and picks the white or black sprite from HasWhiteDot(), so
 * both faces must list their dots in the same order.
 */
#include "puzzles/tree_stone/stone_face.hpp"

#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {

void StoneFace::update() {
    if (!closeUpFace) return;
    // The smaller count keeps both child lookups in range when the faces differ in size.
    const std::size_t count = std::min(object().childCount(), closeUpFace->childCount());
    for (std::size_t i = 0; i < count; ++i) {
        // A child without a StonePuzzleDot shows black, and so does a dot whose start() has not
        // yet found its renderer.
        const auto* dot = closeUpFace->child(i).getComponent<StonePuzzleDot>();
        if (auto* shown = object().child(i).getComponent<SpriteRenderer>())
            shown->sprite = dot && dot->HasWhiteDot() ? whiteDot : blackDot;
    }
}

void StoneFace::validate(SceneCheck& check) const {
    if (!closeUpFace) {
        check.problem("closeUpFace", "must name the close-up's face, whose children are its dots");
        return;
    }
    // update() would silently leave the surplus dots alone, so the mismatch is reported here.
    if (closeUpFace->childCount() != object().childCount())
        check.problem("closeUpFace", "the face in the world has " + std::to_string(object().childCount()) +
                                         " dots, the close-up's " + std::to_string(closeUpFace->childCount()));
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (!object().child(i).getComponent<SpriteRenderer>())
            check.problem("", "'" + object().child(i).path() + "' on the stone's face needs a SpriteRenderer");
    if (!whiteDot) check.problem("whiteDot", "the face needs its white dot's picture");
    if (!blackDot) check.problem("blackDot", "the face needs its black dot's picture");
}

namespace {
const ComponentRegistration<StoneFace> registration{"StoneFace", [](FieldList<StoneFace>& f) {
    f.add("closeUpFace", &StoneFace::closeUpFace).add("whiteDot", &StoneFace::whiteDot).add("blackDot", &StoneFace::blackDot);
}};
} // namespace

} // namespace tavi
