#include "world/path.hpp"

#include "world/tavi_controller.hpp"

#include "platform/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace tavi {


namespace {

const ComponentRegistration<Path> registration{"Path"};

constexpr float kSurfaceRayLength = 500;
// How far past a crossing the next ray starts.
constexpr float kSurfaceRayStep = 0.1f;
// Walks shorter than this are never made.
constexpr float kMinWalk = 1;
// No way point is sought for a target this close to a barrier or forbidden region.
constexpr float kTargetClearance = 1;
constexpr int kSideSteps = 15;
constexpr float kSideFactor = 0.125f;
constexpr int kSplitSteps = 15;
constexpr float kSplitFactor = 0.1f;

// Crossings per surface name, in the order the names were first crossed.
using Crossings = std::vector<std::pair<std::string, int>>;

void count(Crossings& crossings, const std::string& name) {
    for (auto& [n, c] : crossings)
        if (n == name) {
            ++c;
            return;
        }
    crossings.emplace_back(name, 1);
}

// Casts fresh rays along direction, each from just past the last crossing.
Crossings crossingsAlong(Vec2 origin, Vec2 direction, std::vector<Vec2>* hitPoints) {
    Crossings crossings;
    for (;;) {
        const RaycastHit2D hit =
            Physics2D::raycast(origin, direction, kSurfaceRayLength, Path::layerMask);
        if (!hit) return crossings;
        count(crossings, hit.collider->object().name());
        if (hitPoints) hitPoints->push_back(hit.point);
        origin = hit.point + direction * kSurfaceRayStep;
    }
}

std::string describe(Vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

void logCrossings(std::string_view side, const Crossings& crossings) {
    for (const auto& [name, c] : crossings)
        Log::info("GetSurface: " + std::string(side) + " " + name + " " + std::to_string(c));
}

bool tagged(const Collider2D& c, const char* tag) {
    return c.object().compareTag(tag);
}

// A segment from `from` to `to` meets a barrier or a tappable object.
bool blocked(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    for (const RaycastHit2D& hit : Physics2D::raycastAll(from, d, d.magnitude()))
        if (tagged(*hit.collider, Path::kTilesTag) ||
            tagged(*hit.collider, Path::kInteractiveObjectTag))
            return true;
    return false;
}

// The collider holds Tavi's whole box, so she stands inside it.
bool holdsTavi(const Collider2D& c) {
    const BoxCollider2D* box = TaviController::taviCollider.get();
    if (!box) return false;
    const Bounds b = box->bounds();
    return c.overlapPoint(b.min().xy()) && c.overlapPoint(b.max().xy());
}

} // namespace

void Path::start() {
    layerMask = Layers::mask("Ground");
}

std::optional<std::string> Path::GetSurface(Vec3 pos, bool print) {
    const Vec2 origin = pos.xy();
    std::vector<Vec2> leftPoints;
    const Crossings right = crossingsAlong(origin, {1, 0}, nullptr);
    const Crossings left = crossingsAlong(origin, {-1, 0}, &leftPoints);
    // Inside an outline a ray crosses it an odd number of times.
    for (const auto& [rightName, rightCount] : right)
        for (const auto& [leftName, leftCount] : left)
            if (rightName == leftName && (rightCount % 2 == 1 || leftCount % 2 == 1))
                return rightName;
    if (print) {
        for (Vec2 p : leftPoints)
            Log::info("GetSurface: left hit " + describe(p));
        logCrossings("right", right);
        logCrossings("left", left);
    }
    return std::nullopt;
}

bool Path::ClearPath(Vec2 startPosition, Vec2 endPosition, const SceneObject& movingCharacter,
                     bool checkSurface) {
    const Vec2 d = endPosition - startPosition;
    if (d.magnitude() < kMinWalk) return false;
    const std::vector<RaycastHit2D> alongHits =
        Physics2D::raycastAll(startPosition, d, d.magnitude());

    for (const Collider2D* c : Physics2D::overlapPointAll(endPosition))
        if (tagged(*c, kInteractiveObjectTag) || tagged(*c, kSubSurfaceTag)) return false;

    bool inInteractive = false, onTiles = false;
    for (const Collider2D* c : Physics2D::overlapPointAll(movingCharacter.position().xy())) {
        inInteractive = inInteractive || tagged(*c, kInteractiveObjectTag);
        onTiles = onTiles || tagged(*c, kTilesTag);
    }

    // Barriers may be crossed only toward a surface, by a walker off every
    // surface or standing inside a barrier.
    bool surface = false;
    if ((checkSurface && !GetSurface(Vec3(startPosition))) || onTiles)
        surface = GetSurface(Vec3(endPosition)).has_value();

    for (const RaycastHit2D& hit : alongHits) {
        const Collider2D& c = *hit.collider;
        if (tagged(c, kInteractiveObjectTag) && holdsTavi(c)) continue;
        if (tagged(c, kTilesTag) && !surface) return false;
        if (tagged(c, kInteractiveObjectTag) && !inInteractive) return false;
    }
    return true;
}

std::optional<Vec2> Path::PathFind(Vec2 startPosition, Vec2 endPosition) {
    const Vec2 v = endPosition - startPosition;
    const Vec2 n = Vec2{v.y, -v.x}.normalized();
    const float length = v.magnitude();
    if (length < kMinWalk) return std::nullopt;
    if (!GetSurface(Vec3(endPosition))) return std::nullopt;
    for (const Collider2D* c : Physics2D::overlapCircleAll(endPosition, kTargetClearance))
        if (tagged(*c, kTilesTag) || tagged(*c, kSubSurfaceTag)) return std::nullopt;

    // Ever wider to the sides, from near the start outward, clockwise first.
    // Candidates that are certain to be refused are not tested again: the
    // start itself (every side's first split point) after the first try, the
    // second side of the straight line, and split points further along a
    // line whose way out from the start is already blocked (a longer
    // segment meets all that a shorter one meets).
    for (int b = 0; b < kSideSteps; ++b) {
        const Vec2 side = n * (length * kSideFactor * static_cast<float>(b));
        const std::array<Vec2, 2> offsetTargets{endPosition + side, endPosition - side};
        std::array<bool, 2> open{true, b > 0};
        for (int j = b == 0 ? 0 : 1; j < kSplitSteps; ++j) {
            const float t = kSplitFactor * static_cast<float>(j);
            for (std::size_t k = 0; k < offsetTargets.size(); ++k) {
                if (!open[k]) continue;
                const Vec2 p = startPosition + (offsetTargets[k] - startPosition) * t;
                if (blocked(startPosition, p))
                    open[k] = false;
                else if (!blocked(p, endPosition))
                    return p;
            }
        }
    }
    return std::nullopt;
}

} // namespace tavi
