// The island tile components: transparent cells that keep their tiles, the
// lake crossing withheld until the ball puzzle is solved, the two seeded
// tile kinds, and the reset of a saved position beyond a barrier.

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/invisible_islands.hpp"
#include "world/invisible_tiles.hpp"
#include "world/random_tile_rotation.hpp"
#include "world/random_tile_translation.hpp"
#include "world/tavi_position_reset.hpp"

#include "platform/headless_driver.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"
#include "platform/tilemap_collider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tavi {
namespace {

SpriteRef namedSprite(const char* name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = 10;
    return sprite;
}

// A map with a grass tile on every cell the components name, and on (30, 30).
class IslandTiles : public ::testing::Test {
protected:
    static constexpr CellPos kUntouched{30, 30, 0};

    void SetUp() override {
        grass->sprite = namedSprite("grass");
        driver.engine().registerScene(1, [this](Scene& s) {
            auto& o = s.createObject("Surface");
            map = &o.addComponent<Tilemap>();
            o.addComponent<TilemapCollider2D>();
            for (const auto& [x, y] : InvisibleTiles{}.invisibleTiles) map->setTile({x, y, 0}, grass);
            for (const auto& [x, y] : InvisibleIslands{}.invisibleTilesA) map->setTile({x, y, 0}, grass);
            map->setTile(kUntouched, grass);
            if (addIslands) o.addComponent<InvisibleIslands>().islandNum = islandNum;
            if (addCrossing) {
                auto& crossing = s.createObject("LakeCrossing").addComponent<InvisibleTiles>();
                crossing.tileMap = map;
                crossing.tileToAddBack = backTile;
                tiles = &crossing;
            }
        });
    }

    void enter() {
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }

    bool transparent(CellPos c) const {
        return map->getColor(c).a == 0 && map->getTileFlags(c) == TileFlags::None && map->hasTile(c);
    }

    HeadlessDriver driver;
    std::shared_ptr<Tile> grass = std::make_shared<Tile>();
    std::shared_ptr<Tile> backTile = [] {
        auto t = std::make_shared<Tile>();
        t->sprite = namedSprite("crossing");
        return t;
    }();
    Tilemap* map = nullptr;
    InvisibleTiles* tiles = nullptr;
    bool addIslands = false;
    int islandNum = 0;
    bool addCrossing = true;
};

TEST_F(IslandTiles, TheCrossingIsWithheldUntilTheBallPuzzleIsSolved) {
    enter();
    const CellPos crossing = InvisibleTiles::kCrossing;
    ASSERT_TRUE(map->hasTile(crossing));
    EXPECT_EQ(map->getSprite(crossing), nullptr) << "a blank tile, outside the walkable outline";
    for (const auto& [x, y] : tiles->invisibleTiles)
        if (CellPos{x, y, 0} != crossing) {
            EXPECT_TRUE(transparent({x, y, 0})) << x << ", " << y;
        }
    EXPECT_EQ(map->getColor(kUntouched).a, 1);

    tiles->AddRemovedTile();
    EXPECT_EQ(map->getSprite(crossing), backTile->sprite);
    EXPECT_TRUE(transparent(crossing)) << "the crossing opens, still unseen";
}

TEST_F(IslandTiles, WithTheBallPuzzleSolvedTheCrossingKeepsTheScenesTile) {
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBallPuzzle);
    enter();
    EXPECT_EQ(map->getSprite(InvisibleTiles::kCrossing), grass->sprite);
    EXPECT_TRUE(transparent(InvisibleTiles::kCrossing));
}

TEST_F(IslandTiles, AnIslandNumberPicksItsListAndAnyOtherChangesNothing) {
    addCrossing = false;
    addIslands = true;
    islandNum = 5;
    enter();
    for (const auto& [x, y] : InvisibleIslands{}.invisibleTilesA) EXPECT_EQ(map->getColor({x, y, 0}).a, 1);

    islandNum = 0;
    enter();
    for (const auto& [x, y] : InvisibleIslands{}.invisibleTilesA) EXPECT_TRUE(transparent({x, y, 0}));
    EXPECT_EQ(map->getColor(kUntouched).a, 1);
}

// A map in an entered scene, for asking tile kinds about cells.
Tilemap& bareMap(HeadlessDriver& driver) {
    driver.engine().registerScene(1, [](Scene& s) { s.createObject("Map").addComponent<Tilemap>(); });
    driver.engine().enterScene(1);
    return *driver.scene().find("Map")->getComponent<Tilemap>();
}

TEST(RandomTiles, TheSeedIsTheCellsHash) {
    struct Case {
        int x, y;
        std::int32_t seed;
    };
    for (const Case& c : {Case{0, 0, 485501609}, Case{-8, 42, 991874059}, Case{5, -3, -972619497}})
        EXPECT_EQ(RandomTile::CellSeed(c.x, c.y), c.seed) << c.x << ", " << c.y;
}

TEST(RandomTiles, ACellIsDrawnTheSameEveryTimeAndBothKindsPickTheSameSprite) {
    HeadlessDriver driver;
    Tilemap& map = bareMap(driver);
    auto rotation = std::make_shared<RandomTileRotation>();
    auto translation = std::make_shared<RandomTileTranslation>();
    for (const char* name : {"a", "b", "c", "d"}) {
        rotation->m_Sprites.push_back(namedSprite(name));
        translation->m_Sprites.push_back(rotation->m_Sprites.back());
    }
    for (int x = -6; x <= 6; x += 3)
        for (int y = -40; y <= 40; y += 17) {
            const CellPos cell{x, y, 0};
            TileData turned, turnedAgain, shifted, shiftedAgain;
            rotation->getTileData(cell, map, turned);
            rotation->getTileData(cell, map, turnedAgain);
            translation->getTileData(cell, map, shifted);
            translation->getTileData(cell, map, shiftedAgain);
            EXPECT_EQ(turned.sprite, turnedAgain.sprite);
            EXPECT_EQ(turned.sprite, shifted.sprite) << "all four draws are taken in both kinds";
            EXPECT_EQ(shifted.transform.t, shiftedAgain.transform.t);

            // A turn of 0 to 90 degrees, no shift; a shift of 0 to 1, no turn.
            const float angle = std::atan2(turned.transform.m[1][0], turned.transform.m[0][0]) * 180 / 3.14159265f;
            EXPECT_GE(angle, -0.01f);
            EXPECT_LE(angle, 90.01f);
            EXPECT_EQ(turned.transform.t, (Vec3{}));
            EXPECT_FLOAT_EQ(turned.transform.m[0][0], turnedAgain.transform.m[0][0]);
            EXPECT_GE(shifted.transform.t.x, 0);
            EXPECT_LE(shifted.transform.t.x, 1);
            EXPECT_GE(shifted.transform.t.y, 0);
            EXPECT_LE(shifted.transform.t.y, 1);
            EXPECT_EQ(shifted.transform.t.z, 0);
            EXPECT_EQ(shifted.transform.m[0][1], 0);
        }
}

TEST(RandomTiles, WithoutSpritesTheStandardTileStands) {
    HeadlessDriver driver;
    Tilemap& map = bareMap(driver);
    RandomTileTranslation bare;
    bare.sprite = namedSprite("own");
    TileData data;
    bare.getTileData({3, 4, 0}, map, data);
    EXPECT_EQ(data.sprite, bare.sprite);
    EXPECT_EQ(data.transform.t, (Vec3{}));
}

TEST(TaviPositionReset, APlaceBeyondAnUnsolvedBarrierIsNotKept) {
    struct Case {
        Vec3 saved;
        bool treeStone, ballPuzzle, reset;
    };
    const Case cases[] = {
        {{-40, 95, 0}, false, false, true},   // north of the tree stone
        {{-40, 95, 0}, true, false, false},
        {{-40, 80, 0}, false, false, false},  // x is not above -37.5
        {{-37.5, 40, 0}, false, false, false},
        {{-30, 36, 0}, false, false, true},   // east of the lake
        {{-30, 36, 0}, false, true, false},
        {{-30, 95, 0}, true, false, true},
        {{-62, 42, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        HeadlessDriver driver;
        if (c.treeStone) GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kTreeStonePuzzle);
        if (c.ballPuzzle) GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBallPuzzle);
        EXPECT_EQ(TaviPositionReset::BeyondUnsolvedBarrier(c.saved), c.reset)
            << c.saved.x << ", " << c.saved.y << " tree stone " << c.treeStone << " ball " << c.ballPuzzle;
    }
}

} // namespace
} // namespace tavi

namespace tavi {
namespace {

TEST(TileKindsInFiles, AKindIsNamedWithItsSpritesAndMistakesNameTheField) {
    HeadlessDriver driver;
    Scene scene{2};
    SceneFiles::loadText(R"({"objects": [{"name": "Pads", "components": [
        {"type": "Tilemap", "tiles": [{"kind": "RandomTileTranslation", "m_Sprites": ["LakePad", "LakePadFlower"],
                                       "cells": [[1, 2], [3, 4]]}]},
        {"type": "InvisibleTiles", "tileMap": "Pads", "tileToAddBack": {"kind": "RandomTileRotation", "m_Sprites": ["LakePad"]}}]}]})",
                         "kinds.json", scene);
    const SceneObject* pads = scene.find("Pads");
    const auto* map = pads->getComponent<Tilemap>();
    EXPECT_NE(dynamic_cast<const RandomTileTranslation*>(map->getTile({1, 2, 0}).get()), nullptr);
    EXPECT_NE(map->getSprite({3, 4, 0}), nullptr);
    const auto* back = pads->getComponent<InvisibleTiles>()->tileToAddBack.get();
    ASSERT_NE(dynamic_cast<const RandomTileRotation*>(back), nullptr);
    EXPECT_EQ(static_cast<const RandomTileRotation*>(back)->m_Sprites.size(), 1u);

    struct Case {
        const char* tiles;
        const char* says;
    };
    const Case cases[] = {
        {R"([{"kind": "Cobbles", "cells": [[0, 0]]}])", "Tilemap.tiles: [0]: no tile kind 'Cobbles'"},
        {R"([{"kind": "RandomTileRotation", "m_Sprite": [], "cells": [[0, 0]]}])", "unknown key \"m_Sprite\" in a tile"},
        {R"([{"sprite": "LakePad", "m_Sprites": [], "cells": [[0, 0]]}])", "unknown key \"m_Sprites\" in a tile"},
        {R"([{"kind": "RandomTileRotation", "m_Sprites": ["nosuch"], "cells": [[0, 0]]}])", "no sprite 'nosuch'"},
        {R"([{"cells": [[0, 0]]}])", "a tile needs a \"sprite\", a \"kind\" or \"blank\": true"},
    };
    for (const Case& c : cases) {
        Scene fresh{2};
        try {
            SceneFiles::loadText(std::string(R"({"objects": [{"name": "M", "components": [{"type": "Tilemap", "tiles": )") +
                                     c.tiles + "}]}]}",
                                 "bad.json", fresh);
            ADD_FAILURE() << "loaded: " << c.tiles;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json: M"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tavi
