/*
 * Places the ferry when the scene opens and then glides it, with its shadow, between docks.
 * start() works out the dock from Tavi's surface and corrects her position; after that the
 * MoveIsland methods start a Move() sequence, which shifts the island by an offset from where it
 * stands and records the new dock at the end. islandMoving is true during a move and is read by
 * the arrows, by IslandRiders and when the app pauses or quits. The MoveIsland methods do not
 * check it, and only the one to the middle looks at the current dock, so the caller must do both.
 */
#include "world/island_mover.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavi {

namespace {

// The shadow lies below and a little left of the island, and bobs slightly.
constexpr Vec3 kShadowOffset{-1.2f, -5.51f, 0};
// Beside the control post, where Tavi is put when her place is not valid.
constexpr Vec3 kBesideControls{3, -5, 0};

std::vector<std::pair<std::string, CurrentIsland>> dockNames() {
    return {{"BOTTOM", CurrentIsland::BOTTOM}, {"LEFT", CurrentIsland::LEFT},     {"RIGHT", CurrentIsland::RIGHT},
            {"TOP", CurrentIsland::TOP},       {"CENTRAL", CurrentIsland::CENTRAL}, {"FINAL", CurrentIsland::FINAL},
            {"NONE", CurrentIsland::NONE}};
}

const ComponentRegistration<IslandMover> registration{"IslandMover", [](FieldList<IslandMover>& f) {
    f.add("islandController", &IslandMover::islandController)
        .add("islandCollisionSource", &IslandMover::islandCollisionSource)
        .addEnum("islandDockedTo", &IslandMover::islandDockedTo, dockNames())
        .add("islandMoving", &IslandMover::islandMoving)
        .add("islandShadow", &IslandMover::islandShadow);
}};

// The dock a surface selects when the scene opens.
std::optional<CurrentIsland> dockOfSurface(const std::string& surface) {
    if (surface == "SurfaceA") return CurrentIsland::BOTTOM;
    if (surface == "SurfaceB") return CurrentIsland::LEFT;
    if (surface == "SurfaceC") return CurrentIsland::RIGHT;
    if (surface == "SurfaceD" || surface == "SurfaceFINAL") return CurrentIsland::TOP;
    if (surface == "CentralIsland") return CurrentIsland::CENTRAL;
    // The caller then keeps the dock it had.
    return std::nullopt;
}

// Swings by 0.015 either way, once every pi seconds (about 3.1).
Vec3 bob() {
    return {0, -1.5f * std::cos(2 * Time::time()) / 100, 0};
}

} // namespace

Vec3 IslandMover::DockPosition(CurrentIsland dock) {
    switch (dock) {
    case CurrentIsland::BOTTOM: return {0, -kUpStep, 0};
    case CurrentIsland::LEFT: return {-kSideStep, 0, 0};
    case CurrentIsland::RIGHT: return {kSideStep, 0, 0};
    case CurrentIsland::TOP: return {0, kUpStep, 0};
    default: return {0, 0, 0};
    }
}

void IslandMover::start() {
    gameJustResumed = false;
    if (TaviController::Tavi) Tavi = TaviController::Tavi->getComponent<TaviController>();

    const std::optional<std::string> s = Path::GetSurface(TaviController::TavisPosition);
    bool valid = false;
    // SurfaceA counts even before the puzzle is solved; any other surface needs it solved. Solved
    // and on SurfaceB, the dock becomes LEFT and the island goes to (-37.5, 0, 0). Unsolved there,
    // the dock stays as the scene set it and Tavi is moved to the control post.
    if (s && (*s == "SurfaceA" || GameProgressRecord::PuzzleCompleted(ProgressKeys::kMovingIslandPuzzle))) {
        if (const auto dock = dockOfSurface(*s)) islandDockedTo = *dock;
        valid = true;
    }

    // Comes before Tavi is placed: the control post rides on the island, so its position is right
    // only once the island is at its dock.
    object().setPosition(DockPosition(islandDockedTo));
    placeShadow(object().position());

    if (!Tavi) return;
    if (valid)
        Tavi->SetTavisPosition(TaviController::TavisPosition);
    else if (islandController)
        Tavi->SetTavisPosition(islandController->position() + kBesideControls);
}

void IslandMover::placeShadow(Vec3 at) {
    if (islandShadow) islandShadow->setPosition(Vec3{at.x, at.y, 0} + kShadowOffset + bob());
}

void IslandMover::MoveIslandLeft() {
    startSequence(Move({-kSideStep, 0, 0}, static_cast<float>(speed), false, CurrentIsland::LEFT));
}
void IslandMover::MoveIslandRight() {
    startSequence(Move({kSideStep, 0, 0}, static_cast<float>(speed), false, CurrentIsland::RIGHT));
}
void IslandMover::MoveIslandUp() {
    startSequence(Move({0, kUpStep, 0}, static_cast<float>(speed), false, CurrentIsland::TOP));
}
void IslandMover::MoveIslandDown() {
    startSequence(Move({0, -kUpStep, 0}, static_cast<float>(speed), false, CurrentIsland::BOTTOM));
}

void IslandMover::MoveIslandMiddle() {
    Vec3 offset;
    // The offset undoes the outer dock's own: LEFT stands at x -37.5, and +37.5 brings it to 0.
    switch (islandDockedTo) {
    case CurrentIsland::BOTTOM: offset = {0, kUpStep, 0}; break;
    case CurrentIsland::LEFT: offset = {kSideStep, 0, 0}; break;
    case CurrentIsland::RIGHT: offset = {-kSideStep, 0, 0}; break;
    case CurrentIsland::TOP: offset = {0, -kUpStep, 0}; break;
    default: return;
    }
    startSequence(Move(offset, static_cast<float>(speed), false, CurrentIsland::CENTRAL));
}

void IslandMover::SetIslandDockedTo(CurrentIsland dockedIsland) {
    islandDockedTo = dockedIsland;
    // start() does not read this back; it derives the dock from Tavi's surface.
    GameProgressRecord::SetInt(ProgressKeys::kIslandDockedTo, static_cast<int>(dockedIsland));
}

// Linear, the lock held until the island is docked again.
Sequence IslandMover::Move(Vec3 offset, float divider, bool justTurning, CurrentIsland headingTowards) {
    islandMoving = true;
    const Vec3 p0 = object().position();
    // The shadow's base without its bob; the loop adds the current bob each frame, which would
    // otherwise be counted twice.
    const Vec3 s0 = islandShadow ? islandShadow->position() - bob() : Vec3{};
    // With divider 4 and frames of 1/60 s, t grows by 1/240, so a move takes about 240 frames.
    for (float t = 0; t < 1; t += Time::deltaTime() / divider) {
        object().setPosition(p0 + offset * t);
        if (islandShadow) islandShadow->setPosition(s0 + offset * t + bob());
        co_await nextFrame();
    }
    // The loop ends without drawing t = 1, so the exact end is set here and the next move starts
    // from the dock itself.
    object().setPosition(p0 + offset);
    if (islandShadow) islandShadow->setPosition(s0 + offset + bob());
    InteractionController::SetTaviInteractingFalse();
    if (justTurning) co_return;
    if (islandCollisionSource) islandCollisionSource->play();
    islandMoving = false;
    SetIslandDockedTo(headingTowards);
}

void IslandMover::saveTransport() {
    if (gameJustResumed) return;
    GameProgressRecord::SetInt(ProgressKeys::kGameQuitWhileTaviInTransport, islandMoving ? 1 : 0);
    GameProgressRecord::SaveNewProgress();
}

// The flag is ignored, so a resume saves as well as a pause.
void IslandMover::onApplicationPause(bool) { saveTransport(); }
void IslandMover::onApplicationQuit() { saveTransport(); }

void IslandMover::validate(SceneCheck& check) const {
    if (!islandController) check.problem("islandController", "names no control post");
    // These two would put the island at the origin like CENTRAL, yet no arrow leads away from
    // them.
    if (islandDockedTo == CurrentIsland::FINAL || islandDockedTo == CurrentIsland::NONE)
        check.problem("islandDockedTo", "must be a dock: BOTTOM, LEFT, RIGHT, TOP or CENTRAL");
}

} // namespace tavi
