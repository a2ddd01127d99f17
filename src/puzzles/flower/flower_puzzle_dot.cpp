/*
 * Steps a dot through its colours and reports the one shown. No index is stored: the sprite on the
 * renderer is the only state, and shownIndex finds its place in dotColours before each step.
 * FlowerPuzzleController calls PrevDot and NextDot on a release and reads ColourLetter to check
 * the answer.
 */
#include "puzzles/flower/flower_puzzle_dot.hpp"

#include "puzzles/flower/flower_puzzle_triangle.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <string>

namespace tavi {

void FlowerPuzzleDot::start() { dotRenderer = object().getComponent<SpriteRenderer>(); }

SpriteRenderer* FlowerPuzzleDot::renderer() {
    // Looks the renderer up on demand, so a step works even before start has run.
    if (!dotRenderer) dotRenderer = object().getComponent<SpriteRenderer>();
    return dotRenderer;
}

std::size_t FlowerPuzzleDot::shownIndex() {
    SpriteRenderer* r = renderer();
    // The list's size stands for "none", the same value find_if yields when nothing matches.
    if (!r || !r->sprite) return dotColours.size();
    const auto it = std::find_if(dotColours.begin(), dotColours.end(),
                                 [&r](const SpriteRef& c) { return c && c->name == r->sprite->name; });
    return static_cast<std::size_t>(it - dotColours.begin());
}

// A dot showing none of its colours starts from the first.
void FlowerPuzzleDot::PrevDot() {
    if (dotColours.empty() || !renderer()) return;
    const std::size_t i = shownIndex();
    // With six colours, 3 goes to 2, while 0 and "none" (6) both go to 5.
    dotRenderer->sprite = dotColours[i == 0 || i >= dotColours.size() ? dotColours.size() - 1 : i - 1];
}

void FlowerPuzzleDot::NextDot() {
    if (dotColours.empty() || !renderer()) return;
    const std::size_t i = shownIndex();
    // With six colours, 2 goes to 3, while 5 and "none" (6) both go to 0.
    dotRenderer->sprite = dotColours[i + 1 >= dotColours.size() ? 0 : i + 1];
}

char FlowerPuzzleDot::ColourLetter() const {
    // Being const, this cannot store the renderer as renderer() does, so it looks it up itself
    // when needed.
    const auto* r = dotRenderer ? dotRenderer : object().getComponent<SpriteRenderer>();
    if (!r || !r->sprite || r->sprite->name.empty()) return 0;
    return r->sprite->name.back();
}

void FlowerPuzzleDot::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "a dot needs a SpriteRenderer showing its colour");
    if (dotColours.size() != kColours || std::find(dotColours.begin(), dotColours.end(), nullptr) != dotColours.end())
        check.problem("dotColours", "lists the dot's six colour pictures");
    // The children must be named exactly "Up" and "Down" here, stricter than the prefix test used
    // for presses.
    for (const char* side : {"Up", "Down"}) {
        const SceneObject* t = object().findChild(side);
        if (!t || !t->getComponent<FlowerPuzzleTriangle>())
            check.problem("", std::string("needs its triangle \"") + side + "\", a child with a FlowerPuzzleTriangle");
    }
}

namespace {
const ComponentRegistration<FlowerPuzzleDot> registration{
    "FlowerPuzzleDot", [](FieldList<FlowerPuzzleDot>& f) { f.add("dotColours", &FlowerPuzzleDot::dotColours); }};
} // namespace

} // namespace tavi
