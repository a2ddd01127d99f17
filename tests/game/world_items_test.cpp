// How many items the bar must hold, over every order the world lets the
// puzzles be played in. The world is written here as steps: what each needs
// done first, what it takes from the bar and what it gives. The givers the
// scene files name (pick-ups, close-ups, the safes) are checked against it,
// so a new item in a scene cannot slip past the count.

#include "world_scenes.hpp"

#include "interaction/canvas_interact_controller.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "interaction/pickable_object_interact.hpp"
#include "interaction/stone_interact.hpp"
#include "progress/progress_keys.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavi::test {
namespace {

// The items' codes in the bar's table.
enum Item : int {
    Spider = 0, SpiderGlazed = 1, Hammer = 2, Recording = 3, FireLarge = 4, BucketEmpty = 5, BucketFull = 6,
    RoseA = 7, RoseB = 8, RoseC = 9, SoulFox = 10, SoulOwl = 11, AstronomerSoul = 12, EarthGem = 13,
    WaterGem = 14, FireGem = 15, AirGem = 16, SpaceGem = 17, Seed = 18,
};

struct Step {
    int scene;
    const char* name;
    // Any one of these lists, each wholly done, lets the step be played.
    std::vector<std::vector<const char*>> needs;
    std::vector<int> takes;
    std::vector<int> gives;
    // Given by a pick-up, a close-up or a safe the scene file names.
    bool fromSceneGiver = false;
    // Closed for good once this step is done.
    const char* unless = nullptr;
    // Taken from the bar if held.
    std::vector<int> drops = {};
};

using World = std::vector<Step>;

// The game as built. A rose put in a vase may be given back; that is the
// order in which it stayed in the bar, which is counted already.
World theGame() {
    return {
        {1, "TreeStone", {{}}, {}, {}},
        {1, "LakeBall", {{}}, {}, {}},
        {1, "Seed", {{}}, {}, {Seed}, true},
        {1, "PlantSeed", {{}}, {Seed}, {}},

        {7, "Flower", {{"LakeBall"}}, {}, {}},
        {7, "Bucket", {{"LakeBall"}}, {}, {BucketEmpty}, true},
        {7, "Fill1", {{"Bucket"}}, {BucketEmpty}, {BucketFull}},
        {7, "Water1", {{"Fill1"}}, {BucketFull}, {BucketEmpty}},
        {7, "Fill2", {{"Water1"}}, {BucketEmpty}, {BucketFull}},
        {7, "Water2", {{"Fill2"}}, {BucketFull}, {BucketEmpty}},
        {7, "Fill3", {{"Water2"}}, {BucketEmpty}, {BucketFull}},
        {7, "Water3", {{"Fill3"}}, {BucketFull}, {}},
        {7, "RoseA", {{"Water1"}}, {}, {RoseA}},
        {7, "RoseB", {{"Water2"}}, {}, {RoseB}},
        {7, "RoseC", {{"Water3"}}, {}, {RoseC}},
        {7, "VaseA", {{"RoseA"}}, {RoseA}, {}},
        {7, "VaseB", {{"RoseB"}}, {RoseB}, {}},
        {7, "VaseC", {{"RoseC"}}, {RoseC}, {}},
        {7, "RosePuzzle", {{"VaseA", "VaseB", "VaseC"}}, {}, {}},
        {7, "Spinner", {{"LakeBall"}}, {}, {}, false, nullptr, {BucketEmpty, BucketFull, RoseA, RoseB, RoseC}},

        // The ferry sleeps until the roses stand on the graves.
        {2, "Mover", {{"TreeStone", "RosePuzzle"}, {"Flower", "RosePuzzle"}}, {}, {}},
        {2, "AirBox", {{"Mover"}}, {}, {AirGem}, true},

        {3, "Record", {{"Mover"}}, {}, {Recording}, true, "Organ"},
        {3, "Gramophone", {{"Record"}}, {Recording}, {}},
        {3, "Organ", {{"Mover"}}, {}, {WaterGem}, true, nullptr, {Recording}},
        {3, "OwlSoul", {{"Organ"}}, {}, {SoulOwl}, true},

        {5, "Spider", {{"Mover"}}, {}, {Spider}, true},
        {5, "Glaze", {{"Spider"}}, {Spider}, {SpiderGlazed}},
        {5, "GiveSpider", {{"Glaze"}}, {SpiderGlazed}, {}},
        {5, "Hammer", {{"GiveSpider"}}, {}, {Hammer}, true},
        {5, "FoxSoul", {{"Hammer"}}, {}, {SoulFox}, true},
        {5, "EarthRock", {{"Hammer"}}, {Hammer}, {EarthGem}},
        {5, "FoxSoulIn", {{"FoxSoul"}}, {SoulFox}, {}},
        {5, "OwlSoulIn", {{"OwlSoul"}}, {SoulOwl}, {}},
        {5, "AstronomerSoulIn", {{"AstronomerSoul"}}, {AstronomerSoul}, {}},
        {5, "Fire", {{"FoxSoulIn", "OwlSoulIn", "AstronomerSoulIn"}}, {}, {FireLarge}, true},
        {5, "Cave", {{"Fire"}}, {FireLarge}, {FireGem}, true},

        {6, "Levers", {{"Mover"}}, {}, {}},
        {6, "Stars", {{"Levers"}}, {}, {SpaceGem}, true},
        {6, "AstronomerSoul", {{"Stars"}}, {}, {AstronomerSoul}, true},

        {8, "EarthGemIn", {{"Spinner"}}, {EarthGem}, {}},
        {8, "WaterGemIn", {{"Spinner"}}, {WaterGem}, {}},
        {8, "FireGemIn", {{"Spinner"}}, {FireGem}, {}},
        {8, "AirGemIn", {{"Spinner"}}, {AirGem}, {}},
        {8, "SpaceGemIn", {{"Spinner"}}, {SpaceGem}, {}},
        {8, "FinalDial", {{"EarthGemIn", "WaterGemIn", "FireGemIn", "AirGemIn", "SpaceGemIn"}}, {}, {}},
    };
}

struct Worst {
    int held = 0;
    std::vector<std::string> order;
    std::vector<std::string> faults;
};

// Every reachable set of done steps with what the bar holds then, depth
// first, each once. Steps that
// give nothing and lead to no giver only empty the bar, so they are left out:
// playing them never makes the bar fuller.
Worst mostHeld(const World& w) {
    Worst out;
    const std::size_t n = w.size();
    if (n > 64) {
        out.faults.push_back("more than 64 steps");
        return out;
    }
    auto index = [&](const char* name) -> int {
        for (std::size_t i = 0; i < n; ++i)
            if (std::string(w[i].name) == name) return static_cast<int>(i);
        out.faults.push_back(std::string("no step ") + name);
        return -1;
    };
    std::vector<std::vector<std::uint64_t>> needs(n);
    std::vector<std::uint64_t> unless(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& all : w[i].needs) {
            std::uint64_t m = 0;
            for (const char* s : all)
                if (int j = index(s); j >= 0) m |= std::uint64_t{1} << j;
            needs[i].push_back(m);
        }
        if (w[i].unless)
            if (int j = index(w[i].unless); j >= 0) unless[i] = std::uint64_t{1} << j;
    }
    if (!out.faults.empty()) return out;

    // The steps that give something or that some such step needs.
    std::uint64_t counted = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!w[i].gives.empty()) counted |= std::uint64_t{1} << i;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < n; ++i)
            if (counted >> i & 1)
                for (std::uint64_t m : needs[i])
                    if ((counted | m) != counted) counted |= m, grew = true;
    }

    // A step that drops what is held makes the bar depend on the order too.
    struct State {
        std::uint64_t done;
        std::uint32_t held;
        bool operator==(const State&) const = default;
    };
    struct StateHash {
        std::size_t operator()(const State& s) const { return std::hash<std::uint64_t>{}(s.done * 31 + s.held); }
    };
    std::unordered_set<State, StateHash> seen;
    std::vector<std::string> order;
    auto visit = [&](auto& self, std::uint64_t done, std::uint32_t held) -> void {
        if (!seen.insert({done, held}).second) return;
        if (std::popcount(held) > out.held) out.held = std::popcount(held), out.order = order;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            if ((done & bit) || !(counted & bit) || (done & unless[i])) continue;
            bool open = false;
            for (std::uint64_t m : needs[i]) open = open || (done & m) == m;
            std::uint32_t next = held;
            for (int t : w[i].takes) open = open && (next >> t & 1), next &= ~(1u << t);
            if (!open) continue;
            for (int t : w[i].drops) next &= ~(1u << t);
            for (int g : w[i].gives) {
                if (next >> g & 1) out.faults.push_back(std::string(w[i].name) + " gives an item held already");
                next |= 1u << g;
            }
            order.emplace_back(w[i].name);
            self(self, done | bit, next);
            order.pop_back();
        }
    };
    visit(visit, 0, 0);
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

TEST(WorldItems, AWorldThatWouldFillANinthSlotIsCaught) {
    struct Case {
        const char* what;
        World world;
        int held;
    };
    auto nine = [](bool usedOnTheWay) {
        World w;
        static const char* names[] = {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"};
        for (int i = 0; i < 9; ++i) w.push_back({1, names[i], {{}}, {}, {i}});
        if (usedOnTheWay) {
            w.push_back({1, "Use0", {{}}, {0}, {}});
            // The last item only comes once the first is used.
            w[8].needs = {{"Use0"}};
        }
        return w;
    };
    const Case cases[] = {
        {"nine lying about", nine(false), 9},
        {"the ninth only after the first is used", nine(true), 8},
        {"an item swapped for another", {{1, "A", {{}}, {}, {0}}, {1, "B", {{"A"}}, {0}, {1}}}, 1},
        {"either of two ways in",
         {{1, "Key1", {{}}, {}, {}}, {1, "Door", {{"Key0"}, {"Key1"}}, {}, {0}}, {1, "Key0", {{}}, {}, {}}}, 1},
        {"closed once another is done",
         {{1, "A", {{}}, {}, {0}, false, "B"}, {1, "B", {{}}, {}, {1}, false, nullptr, {0}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Worst worst = mostHeld(c.world);
        EXPECT_TRUE(worst.faults.empty()) << joined(worst.faults);
        EXPECT_EQ(worst.held, c.held) << joined(worst.order);
    }
    // A step named that the world does not have is a fault, not a pass.
    EXPECT_FALSE(mostHeld({{1, "A", {{"Nowhere"}}, {}, {0}}}).faults.empty());
}

// The worst order holds eight: the seed kept, four gems and three souls
// before the fire. The failure names the order that needs more.
TEST(WorldItems, NoOrderOfTheGameNeedsMoreThanEightSlots) {
    const Worst worst = mostHeld(theGame());
    EXPECT_TRUE(worst.faults.empty()) << joined(worst.faults);
    EXPECT_LE(worst.held, 8) << "after " << joined(worst.order);
}

class WorldItemGivers : public WorldScenes {};

TEST_F(WorldItemGivers, TheScenesGiveWhatTheStepsSay) {
    std::set<std::pair<int, int>> inScenes, inSteps;
    for (const Step& s : theGame())
        if (s.fromSceneGiver)
            for (int g : s.gives) inSteps.insert({s.scene, g});
    for (int scene : {1, 2, 3, 5, 6, 7, 8}) {
        enter(scene);
        d.scene().forEachObject([&](SceneObject& o) {
            for (auto* p : o.getComponents<PickableObjectInteract>()) inScenes.insert({scene, p->inventoryObjectCode});
            for (auto* p : o.getComponents<PickUpInPuzzle>()) inScenes.insert({scene, p->itemNum});
            for (auto* p : o.getComponents<CanvasInteractController>())
                if (p->itemTaken != CanvasInteractController::ItemTaken::Nothing) inScenes.insert({scene, p->itemNum});
        });
    }
    EXPECT_EQ(inScenes, inSteps);
}

// The ferry's wait is what keeps the count at eight: the steps say so, and
// so must the scene.
TEST_F(WorldItemGivers, TheFerryWaitsForTheRosesAsTheStepsSay) {
    enter(2);
    const auto* post = find("IslandControllerInteract").getComponent<StoneInteract>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->waitsFor.name, ProgressKeys::kRosePuzzle);
    EXPECT_EQ(post->puzzleBG->name(), "MoverPuzzleBG");
}

} // namespace
} // namespace tavi::test
