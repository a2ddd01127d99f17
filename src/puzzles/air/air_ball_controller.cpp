/*
 * Lets the player drag a ball along the edges joining seven nodes and remembers where it was left.
 * start restores the saved place and claims the nearest node. Each drag step then applies the
 * rules of the node named by territory, either sliding the ball along an edge or snapping it to a
 * node. The release frees the old node, claims the nearest, centres the ball there and saves.
 * Balls learn which nodes are taken only from the nodes' tags, which are changed here in
 * GetClosestIndicator alone.
 */
#include "puzzles/air/air_ball_controller.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <cmath>

namespace tavi {
namespace {
bool isFree(const Ref<SceneObject>& node) { return !node->compareTag(AirBallController::kOccupied); }
} // namespace

void AirBallController::start() {
    // Comes first because the nearest node is measured from the restored place.
    RestoreBallPos();
    indicators = {middleIndicator,  topIndicator,         leftTopIndicator, leftBottomIndicator,
                  rightTopIndicator, rightBottomIndicator, bottomIndicator};
    // One missing node leaves built_ false, which turns GetClosestIndicator and DragStep into
    // no-ops: the ball stays where it is and the nodes can be used without a null test elsewhere.
    for (const Ref<SceneObject>& node : indicators)
        if (!node) return;
    built_ = true;
    // Replaces whatever territory the scene file gave, so the rules match the place the ball
    // really starts from.
    if (SceneObject* node = GetClosestIndicator()) territory = node->name();
}

// The ball keeps its own depth: presses go to the collider nearest the
// camera, and the ball must stay in front of the box to be grabbed.
void AirBallController::RestoreBallPos() {
    const std::string keyX = ProgressKeys::airPuzzleBallPosX(ballID);
    const std::string keyY = ProgressKeys::airPuzzleBallPosY(ballID);
    if (!GameProgressRecord::HasKey(keyX)) return;
    const Vec3 here = object().localPosition();
    // The present coordinate is the fallback, so a saved number that is not finite leaves that
    // axis unchanged.
    object().setLocalPosition({GameProgressRecord::GetFloat(keyX, here.x), GameProgressRecord::GetFloat(keyY, here.y),
                               here.z});
}

// Moves this ball's claim to the node nearest to it and returns that node, or null when the nodes
// are incomplete or none is close enough. Both tags change here, so it is called at the start and
// on release, not during a drag.
SceneObject* AirBallController::GetClosestIndicator() {
    if (!built_) return nullptr;
    // Given up before the search, so that a ball released near its old node simply claims it
    // again, and one that has moved leaves no stale tag behind.
    if (closestIndicator) closestIndicator->setTag(kFree);
    const Vec2 here = object().position().xy();
    // Also the limit of the search: a node 1000 units away or more is not chosen. On a tie the
    // earlier entry of indicators wins, as the comparison is strict.
    float best = 1000;
    SceneObject* nearest = nullptr;
    for (const Ref<SceneObject>& node : indicators) {
        const float d = (node->position().xy() - here).magnitude();
        if (d < best) {
            best = d;
            nearest = node.get();
        }
    }
    if (nearest) nearest->setTag(kOccupied);
    closestIndicator = nearest;
    return nearest;
}

void AirBallController::SaveBallPos() {
    // Saved in local coordinates because RestoreBallPos sets local ones, while dragging and
    // snapping work in world coordinates.
    const Vec3 local = object().localPosition();
    GameProgressRecord::SetFloat(ProgressKeys::airPuzzleBallPosX(ballID), local.x);
    GameProgressRecord::SetFloat(ProgressKeys::airPuzzleBallPosY(ballID), local.y);
}

bool AirBallController::IsInRightPlace() const {
    const std::string& name = object().name();
    // The target is the ball's name without its first four characters: "BallLeftTop" belongs on
    // "LeftTop". A name of four characters or fewer has no target. closestIndicator changes on
    // release, so during a drag this still answers for the node the drag began on.
    return closestIndicator && name.size() > 4 && closestIndicator->name() == name.substr(4);
}

void AirBallController::onPointerDrag() { DragStep(Input::pointerWorldPoint()); }

void AirBallController::onPointerUp() { Settle(); }

void AirBallController::Settle() {
    // The claim comes before the snap, as it depends on where the drag left the ball; the save
    // comes last, so the centred place is what is stored.
    if (SceneObject* node = GetClosestIndicator()) {
        snap(*node);
        SaveBallPos();
    }
}

void AirBallController::moveTo(float x, float y) { object().setPosition({x, y, object().position().z}); }

void AirBallController::snap(const SceneObject& node) {
    moveTo(node.position().x, node.position().y);
    // Changing territory here is what passes the drag on: the next DragStep uses this node's
    // rules, so one drag can cross several nodes, one for each step.
    territory = node.name();
}

// Each node has its rules, tried in order; the first that holds is done.
// Snapping into a node leaves the tags as they are, so the node the drag
// began on stays taken until the release and the ball cannot go back.
void AirBallController::DragStep(Vec3 pointer) {
    if (!built_) return;
    mousePos = {pointer.x, pointer.y, 0};
    const Vec2 p = mousePos.xy();
    const Vec2 middle = middleIndicator->position().xy(), top = topIndicator->position().xy(),
               leftTop = leftTopIndicator->position().xy(), leftBottom = leftBottomIndicator->position().xy(),
               rightTop = rightTopIndicator->position().xy(), rightBottom = rightBottomIndicator->position().xy(),
               bottom = bottomIndicator->position().xy();
    // slideV keeps the x the ball has now, while slideVAt puts it back on the node's column, which
    // matters after a slide along a sloping edge has shifted it. slideSide follows the pointer's x
    // and works out y from the distance to the node, so one call serves both left and right.
    const float ownX = object().position().x;
    auto slideV = [&] { moveTo(ownX, p.y); };
    auto slideVAt = [&](Vec2 node) { moveTo(node.x, p.y); };
    auto slideSide = [&](Vec2 node, float slope) { moveTo(p.x, node.y + slope * std::fabs(p.x - node.x)); };

    if (territory == middleIndicator->name()) {
        // Passing a free neighbour's height snaps to it; short of that the ball follows the
        // pointer. With the middle at y 0 and the top at 2, a pointer at 1.5 slides the ball to
        // 1.5 and one at 2.3 snaps it to the top. If the neighbour on that side is taken, no rule
        // holds and the ball stays put.
        if (p.y > top.y && isFree(topIndicator)) snap(*topIndicator);
        else if (p.y < bottom.y && isFree(bottomIndicator)) snap(*bottomIndicator);
        else if (p.y < middle.y && isFree(bottomIndicator)) slideV();
        else if (p.y > middle.y && isFree(topIndicator)) slideV();
    } else if (territory == topIndicator->name()) {
        // Three edges meet here, so the sides are tried before the way down. The pointer must be
        // more than kSideStart to one side before the ball leaves along a slope; nearer than that
        // it can only go down towards the middle.
        if (p.x > rightTop.x && isFree(rightTopIndicator)) snap(*rightTopIndicator);
        else if (p.x < leftTop.x && isFree(leftTopIndicator)) snap(*leftTopIndicator);
        else if (p.y > top.y) snap(*topIndicator);
        else if (p.y < middle.y && isFree(middleIndicator)) snap(*middleIndicator);
        else if ((p.x - top.x > kSideStart && isFree(rightTopIndicator)) ||
                 (top.x - p.x > kSideStart && isFree(leftTopIndicator)))
            slideSide(top, -kSideSlope);
        else if (isFree(middleIndicator)) slideV();
    } else if (territory == leftTopIndicator->name()) {
        // The edge to the top uses the opposite slope sign from the one used at the top, because
        // it is the same edge followed from its other end. A pointer beyond the outer corner, up
        // and to the left, holds the ball on the node.
        if (p.y < leftBottom.y && isFree(leftBottomIndicator)) snap(*leftBottomIndicator);
        else if (p.x > top.x && isFree(topIndicator)) snap(*topIndicator);
        else if (p.y > leftTop.y && p.x < leftTop.x) snap(*leftTopIndicator);
        else if (p.x >= leftTop.x && isFree(topIndicator)) slideSide(leftTop, kSideSlope);
        else if (p.y <= leftTop.y && isFree(leftBottomIndicator)) slideVAt(leftTop);
    } else if (territory == leftBottomIndicator->name()) {
        // Mirrors the left top node: straight up to it, or along the slope to the bottom, with the
        // outer corner now down and to the left.
        if (p.y > leftTop.y && isFree(leftTopIndicator)) snap(*leftTopIndicator);
        else if (p.x > bottom.x && isFree(bottomIndicator)) snap(*bottomIndicator);
        else if (p.x < leftBottom.x && p.y < leftBottom.y) snap(*leftBottomIndicator);
        else if (p.y >= leftBottom.y && isFree(leftTopIndicator)) slideVAt(leftBottom);
        else if (p.x >= leftBottom.x && isFree(bottomIndicator)) slideSide(leftBottom, -kSideSlope);
    } else if (territory == rightTopIndicator->name()) {
        // The left top rules with x reversed: beyond top.x now means to the left of it, and the
        // outer corner is up and to the right.
        if (p.y < rightBottom.y && isFree(rightBottomIndicator)) snap(*rightBottomIndicator);
        else if (p.x < top.x && isFree(topIndicator)) snap(*topIndicator);
        else if (p.y > rightTop.y && p.x > rightTop.x) snap(*rightTopIndicator);
        else if (p.x <= rightTop.x && isFree(topIndicator)) slideSide(rightTop, kSideSlope);
        else if (p.y <= rightTop.y && isFree(rightBottomIndicator)) slideVAt(rightTop);
    } else if (territory == rightBottomIndicator->name()) {
        if (p.y > rightTop.y && isFree(rightTopIndicator)) snap(*rightTopIndicator);
        else if (p.x < bottom.x && isFree(bottomIndicator)) snap(*bottomIndicator);
        else if (p.x > rightBottom.x && p.y < rightBottom.y) snap(*rightBottomIndicator);
        else if (p.x <= rightBottom.x && isFree(bottomIndicator)) slideSide(rightBottom, -kSideSlope);
        else if (p.y >= rightBottom.y && isFree(rightTopIndicator)) slideV();
    } else if (territory == bottomIndicator->name()) {
        // The top node's rules turned upside down: a pointer below the node holds the ball there,
        // and the slopes rise towards the sides instead of falling.
        if (p.x > rightBottom.x && isFree(rightBottomIndicator)) snap(*rightBottomIndicator);
        else if (p.x < leftBottom.x && isFree(leftBottomIndicator)) snap(*leftBottomIndicator);
        else if (p.y < bottom.y) snap(*bottomIndicator);
        else if (p.y > middle.y && isFree(middleIndicator)) snap(*middleIndicator);
        else if ((p.x - bottom.x > kSideStart && isFree(rightBottomIndicator)) ||
                 (bottom.x - p.x > kSideStart && isFree(leftBottomIndicator)))
            slideSide(bottom, kSideSlope);
        else if (p.y >= bottom.y && isFree(middleIndicator)) slideV();
    }
}

void AirBallController::validate(SceneCheck& check) const {
    static constexpr const char* kNodes[] = {"Middle", "Top", "LeftTop", "LeftBottom", "RightTop", "RightBottom", "Bottom"};
    const Ref<SceneObject>* fields[] = {&middleIndicator,  &topIndicator,         &leftTopIndicator, &leftBottomIndicator,
                                        &rightTopIndicator, &rightBottomIndicator, &bottomIndicator};
    static constexpr const char* kFields[] = {"middleIndicator",  "topIndicator",         "leftTopIndicator",
                                              "leftBottomIndicator", "rightTopIndicator", "rightBottomIndicator",
                                              "bottomIndicator"};
    // The three arrays are read by the same index, so their order must agree. The names are
    // checked as well as the references because IsInRightPlace compares a node's name with the
    // ball's.
    for (std::size_t i = 0; i < 7; ++i)
        if (!*fields[i] || (*fields[i])->name() != kNodes[i])
            check.problem(kFields[i], std::string("must name the node \"") + kNodes[i] + "\"");
    // IsInRightPlace drops the first four characters without looking at them, so the prefix is
    // checked here.
    if (!object().name().starts_with("Ball"))
        check.problem("", "a ball's name is \"Ball\" and the name of its node");
    if (!object().getComponent<Collider2D>()) check.problem("", "the ball needs a collider to be dragged");
}

namespace {
const ComponentRegistration<AirBallController> registration{"AirBallController", [](FieldList<AirBallController>& f) {
    f.add("middleIndicator", &AirBallController::middleIndicator)
        .add("topIndicator", &AirBallController::topIndicator)
        .add("leftTopIndicator", &AirBallController::leftTopIndicator)
        .add("leftBottomIndicator", &AirBallController::leftBottomIndicator)
        .add("rightTopIndicator", &AirBallController::rightTopIndicator)
        .add("rightBottomIndicator", &AirBallController::rightBottomIndicator)
        .add("bottomIndicator", &AirBallController::bottomIndicator)
        .add("territory", &AirBallController::territory)
        .add("ballID", &AirBallController::ballID);
}};
} // namespace

} // namespace tavi
