#pragma once
// The tree stone puzzle as the game ships it (content/prefabs/home/tree_stone.json):
// the stone in the world with its tappable, and the close-up whose face
// carries nine dots "Dot0" ... "Dot8", all black. Tavi stands far away, so
// nothing lights up unless a test moves her.

#include "interaction/stone_interact.hpp"
#include "interaction_test_scene.hpp"
#include "puzzles/tree_stone/puzzle_bg_controller.hpp"
#include "puzzles/tree_stone/puzzle_stone_controller.hpp"
#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace tavi::test {

class TreeStoneScene : public ::testing::Test {
protected:
    static constexpr Vec3 kStoneAt{-50, 86.5, 0};
    static constexpr int kDots = 9;

    void enter() {
        enterShippedTreeStone(driver, {-50, 40});
        Scene& s = driver.scene();
        stone = s.find("TreeStone");
        ASSERT_NE(stone, nullptr) << "the tree stone prefab did not load";
        stoneSounds = {stone->getComponents<AudioSource>()[0], stone->getComponents<AudioSource>()[1]};
        stoneController = stone->getComponent<PuzzleStoneController>();
        highlight = s.find("TreeStoneInteract");
        overlay = s.find("StonePuzzleBG");
        overlaySound = overlay->getComponent<AudioSource>();
        puzzle = overlay->getComponent<PuzzleBGController>();
        face = s.find("StonePuzzle");
        for (int n = 0; n < kDots; ++n) {
            SceneObject& o = *face->find("Dot" + std::to_string(n));
            dotSounds[static_cast<std::size_t>(n)] = o.getComponent<AudioSource>();
            dots[static_cast<std::size_t>(n)] = o.getComponent<StonePuzzleDot>();
        }
        driver.runFrames(1);
    }

    // The dots take their pictures on their first frame, the overlay's first open.
    void open() {
        InteractionController::SetTaviInteractingTrue(false, false);
        overlay->setActive(true);
        driver.runFrames(1);
    }

    StonePuzzleDot& dot(int n) { return *dots[static_cast<std::size_t>(n)]; }
    AudioSource& dotSound(int n) { return *dotSounds[static_cast<std::size_t>(n)]; }
    Vec2 at(int n) { return dot(n).object().position().xy(); }
    void tapDot(int n) { driver.tap(at(n)); }
    // A point of the close-up's background, well off the stone's face.
    Vec2 background() { return overlay->position().xy() + Vec2{28, 15} * overlay->localScale().x; }
    // Shows exactly these dots white, without a tap or a sound.
    void showWhite(std::initializer_list<int> whiteOnes) {
        for (StonePuzzleDot* d : dots) d->dotRenderer->sprite = d->blackDot;
        for (int n : whiteOnes) dot(n).dotRenderer->sprite = dot(n).whiteDot;
    }

    HeadlessDriver driver;
    SceneObject* stone = nullptr;
    SceneObject* highlight = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* face = nullptr;
    PuzzleStoneController* stoneController = nullptr;
    PuzzleBGController* puzzle = nullptr;
    AudioSource* overlaySound = nullptr;
    std::array<AudioSource*, 2> stoneSounds{};
    std::array<StonePuzzleDot*, kDots> dots{};
    std::array<AudioSource*, kDots> dotSounds{};
};

} // namespace tavi::test
