#pragma once
// The tree stone puzzle built in code: the stone in the world with its
// tappable, and the close-up whose face carries nine dots "Dot0" ... "Dot8",
// all black, in rows of three 2 units apart. Every sound is a one-second
// clip, so a sound started by a tap is still playing a frame later.

#include "interaction/stone_interact.hpp"
#include "interaction_test_scene.hpp"
#include "puzzles/tree_stone/puzzle_bg_controller.hpp"
#include "puzzles/tree_stone/puzzle_stone_controller.hpp"
#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace tavi::test {

class TreeStoneScene : public ::testing::Test {
protected:
    static constexpr Vec3 kStoneAt{0, 30, 0};
    static constexpr int kDots = 9;

    void enter() {
        driver.engine().registerScene(1, [this](Scene& s) {
            addLockAndTavi(s);
            stone = &s.createObject("TreeStone");
            stone->setLocalPosition(kStoneAt);
            stoneSounds = {&sound(*stone), &sound(*stone)};
            stoneController = &stone->addComponent<PuzzleStoneController>();
            highlight = &s.createObject("TreeStoneInteract", stone);
            highlight->addComponent<SpriteRenderer>();
            highlight->addComponent<BoxCollider2D>().size = {2, 2};
            auto& interact = highlight->addComponent<StoneInteract>();
            interact.displayDistance = 10;
            interact.puzzleToCompleteName = "TreeStonePuzzle";

            overlay = &s.createObject("StonePuzzleBG");
            overlay->setLocalPosition({0, 0, -0.5});
            overlay->addComponent<SpriteRenderer>().sprite = sizedSprite(16, 9);
            overlay->addComponent<BoxCollider2D>().size = {16, 9};
            overlaySound = &sound(*overlay);
            puzzle = &overlay->addComponent<PuzzleBGController>();
            puzzle->stonePuzzle = stone;
            interact.puzzleBG = overlay;

            face = &s.createObject("StonePuzzle", overlay);
            face->addComponent<BoxCollider2D>().size = {7, 7};
            for (int n = 0; n < kDots; ++n) {
                auto& o = s.createObject("Dot" + std::to_string(n), face);
                o.setLocalPosition({static_cast<float>(n % 3 - 1) * 2, static_cast<float>(1 - n / 3) * 2, 0});
                o.addComponent<SpriteRenderer>().sprite = black;
                o.addComponent<CircleCollider2D>().radius = 0.6f;
                dotSounds[static_cast<std::size_t>(n)] = &sound(o);
                auto& d = o.addComponent<StonePuzzleDot>();
                d.whiteDot = white;
                d.blackDot = black;
                dots[static_cast<std::size_t>(n)] = &d;
            }
        });
        driver.engine().enterScene(1);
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
    // Shows exactly these dots white, without a tap or a sound.
    void showWhite(std::initializer_list<int> whiteOnes) {
        for (StonePuzzleDot* d : dots) d->dotRenderer->sprite = black;
        for (int n : whiteOnes) dot(n).dotRenderer->sprite = white;
    }

    HeadlessDriver driver;
    const SpriteRef white = sizedSprite(1, 1);
    const SpriteRef black = sizedSprite(1, 1);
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

private:
    AudioSource& sound(SceneObject& o) {
        auto& source = o.addComponent<AudioSource>();
        source.setClip(clip);
        return source;
    }

    const AudioClipRef clip = std::make_shared<AudioClip>("knock", 1, 8000, std::vector<std::int16_t>(8000, 1000));
};

} // namespace tavi::test
