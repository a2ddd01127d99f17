// The islands as their scene files build them: each knows its own build
// index, Tavi starts on its ground, every portal is named after where it
// leads, every kept place lies on walkable ground, and the gaps the ferry
// and the rocket will close later cannot be crossed on foot.

#include "world_scenes.hpp"

#include "scenes/portal_interact.hpp"
#include "world/path.hpp"

#include "platform/physics/layers.hpp"
#include "platform/tilemap.hpp"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavi::test {
namespace {

class Islands : public WorldScenes {
protected:
    // Whether every tile of the map can be reached from every other across
    // shared cell edges: a part cut off is walled off by the outline.
    static bool inOnePiece(const Tilemap& map) {
        std::vector<CellPos> todo;
        std::unordered_set<CellPos, CellPosHash> seen;
        map.forEachCell([&](CellPos c, const TileData&) {
            if (todo.empty()) todo.push_back(c), seen.insert(c);
        });
        while (!todo.empty()) {
            const CellPos c = todo.back();
            todo.pop_back();
            for (CellPos n : {CellPos{c.x + 1, c.y}, CellPos{c.x - 1, c.y}, CellPos{c.x, c.y + 1}, CellPos{c.x, c.y - 1}})
                if (map.hasTile(n) && seen.insert(n).second) todo.push_back(n);
        }
        return seen.size() == map.tileCount();
    }

    bool walkable(Vec2 from, Vec2 to) {
        return Path::ClearPath(from, to, *TaviController::Tavi, true) || Path::PathFind(from, to).has_value();
    }
};

TEST_F(Islands, EachKnowsItsIndexAndItsPortalsAreNamedAfterWhereTheyLead) {
    for (int scene : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(scene);
        enter(scene);
        EXPECT_EQ(tavi().sceneNum, scene);
        EXPECT_TRUE(Path::GetSurface(TaviController::TavisPosition).has_value());
        int portals = 0;
        d.scene().forEachObject([&](SceneObject& o) {
            const auto* p = o.getComponent<PortalInteract>();
            if (!p) return;
            ++portals;
            SCOPED_TRACE(o.path());
            EXPECT_EQ(p->currSceneNumber, scene);
            const std::string portal = o.parent()->name();
            EXPECT_EQ(o.name(), portal + "Interact");
            EXPECT_EQ(portal.rfind("PortalTo" + std::to_string(p->destinationSceneNumber), 0), 0u);
            EXPECT_EQ(&o.parent()->child(0), &o);
            EXPECT_TRUE(Path::GetSurface(o.parent()->position()).has_value());
        });
        EXPECT_GT(portals, 0);
        d.scene().forEachObject([&](SceneObject& o) {
            const Tilemap* map = o.layer() == Layers::Ground ? o.getComponent<Tilemap>() : nullptr;
            if (map) {
                EXPECT_TRUE(inOnePiece(*map)) << o.name() << " falls apart";
            }
        });
        SceneObject& places = find("Places");
        for (std::size_t i = 0; i < places.childCount(); ++i) {
            const SceneObject& place = places.child(i);
            if (place.name().rfind("FerryDock", 0) == 0) continue;
            EXPECT_TRUE(Path::GetSurface(place.position()).has_value()) << place.name();
        }
    }
}

TEST_F(Islands, TheCrossroadsLieOnTheFerrysDocksWithGapsBetween) {
    enter(2);
    struct Surface {
        const char* name;
        Vec2 at;
    };
    const Surface surfaces[] = {{"SurfaceA", {0, -44}},   {"SurfaceB", {-58, 0}},     {"SurfaceC", {58, 0}},
                                {"SurfaceD", {0, 43}},    {"SurfaceFINAL", {4, 63}},  {"CentralIsland", {0, 0}}};
    for (const Surface& s : surfaces) EXPECT_EQ(Path::GetSurface(Vec3(s.at)), s.name);
    // The ferry lies at the bottom dock beside SurfaceA; its other berths
    // are open sky.
    EXPECT_EQ(Path::GetSurface(Vec3{0, -31.2f, 0}), "MovingIsland");
    for (Vec2 dock : {Vec2{-37.5f, 0}, Vec2{37.5f, 0}, Vec2{0, 31.2f}})
        EXPECT_EQ(Path::GetSurface(Vec3(dock)), std::nullopt);
    for (const Surface& s : surfaces) {
        if (std::string(s.name) == "SurfaceA") continue;
        EXPECT_FALSE(walkable({0, -42}, s.at)) << s.name;
    }
    // The top island and the one beyond it are joined by a neck.
    tavi().SetTavisPosition({4, 47, 0});
    EXPECT_TRUE(walkable({4, 47}, {4, 60}));
    EXPECT_FALSE(walkable({4, 47}, {0, 0}));
}

TEST_F(Islands, TheObservatorysUpperLevelIsOutOfReachOnFoot) {
    enter(6);
    const Vec2 yard = TaviController::TavisPosition->xy();
    for (Vec2 upper : {Vec2{-4, 241}, Vec2{-14, 238}, Vec2{4, 235}}) {
        EXPECT_GT(upper.y, 222);
        EXPECT_EQ(Path::GetSurface(Vec3(upper)), "ObservatoryUpper");
        EXPECT_FALSE(walkable(yard, upper));
    }
    EXPECT_TRUE(walkable(yard, {4, 25}));
}

} // namespace
} // namespace tavi::test
