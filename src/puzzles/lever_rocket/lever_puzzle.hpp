#pragma once
// The rocket of the observatory and the levers' sequence. The last eight
// lever letters are kept; once they read "RrGBbBgG" the rocket wakes: its
// door opens, and from then on Tavi steps into it at its foot, the door
// shuts, and it carries her 210 units up to the dark upper level, or back
// down, and opens again.
//
// The rocket carries its sprite and its flying sound; its children are the
// door "RocketDoor" (sprite, door sound; placed open in the scene) and the
// entry spot "RocketBottom" (a collider of that name and a sprite).

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sprite.hpp"

#include <string>

namespace tavi {

class AudioSource;
class Light2D;
class TaviController;

class LeverPuzzle : public Component {
public:
    static constexpr const char* kCorrectSequence = "RrGBbBgG";
    static inline ClassField<std::string> correctSequence{kCorrectSequence};
    // The last eight lever letters, oldest first.
    static inline ClassField<std::string> currentSequence{"aaaaaaaa"};

    SceneObject* rocketDoor = nullptr;
    AudioSource* rocketDoorSound = nullptr;
    AudioSource* rocketFlying = nullptr;
    SceneObject* rocketBottom = nullptr;
    bool puzzleCorrect = false;
    // At its scene place, its next ride going up; false at the upper dock.
    bool rocketDockedUp = true;
    bool doorOpen = false;
    bool doorAnimating = false;
    // Just opened after a ride: it stays open until Tavi has stepped away.
    bool doorJustOpened = false;
    // Its sign is the direction of the next ride; a ride is 70 times it.
    int rocketPositionMultiplier = 3;
    SpriteRef rocketActivated;
    SpriteRenderer* rocketRenderer = nullptr;
    SpriteRenderer* bottomRenderer = nullptr;
    SpriteRenderer* doorRenderer = nullptr;
    SpriteMaterial spriteLitMaterial = SpriteMaterial::Lit;
    SpriteMaterial defaultMaterial = SpriteMaterial::Unlit;
    Ref<SpriteRenderer> TaviRenderer;
    Ref<SpriteRenderer> TaviShadowRenderer;
    Rgba8 lightColor{255, 255, 255, 255};
    Rgba8 darkColor{60, 60, 60, 255};
    Ref<Light2D> rocketLight;
    Ref<TaviController> taviController;

    // Records one lever letter.
    static void LeverPushed(char code);

protected:
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence PuzzleCorrectSound();
    Sequence AnimateDoor(bool open);
    Sequence MoveRocket();
    Sequence TurnOffLight();
    Sequence FadeLight(float from, float to);

    void setColours(Rgba8 colour);
    void setTaviMaterial(SpriteMaterial material);
    void showActivated();

    // The door's order in the scene, in front of Tavi: it covers her while shut.
    int shutDoorOrder_ = 0;
};

} // namespace tavi
