#pragma once
// A bird of the garden. It strolls about its home spot; when Tavi comes
// near it flies off away from her and makes its landing spot its new home.
// Herded onto its marks it solves the bird puzzle. Its place is saved when
// the game goes to the background or quits.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Animator;
class SpriteRenderer;

class BirdController : public Component {
public:
    bool birdMoving = false;
    Vec3 newBirdPosition;
    int frameCounter = 0;
    Animator* anim = nullptr;
    SpriteRenderer* spriteBird = nullptr;
    Ref<SceneObject> birdMarks;
    // A bird stands on its marks.
    static inline ClassField<bool> birdInFinalPos{false};
    int birdID = 0;
    Vec3 birdStartPos;
    bool gameJustStarted = true;
    bool birdStrolling = false;
    // Home when the saved place is over water or off the walkable ground.
    Vec3 originalBirdPos;

    // About every 30 frames: whether Tavi is nearer than a fresh draw of 10 to 16 units.
    bool TaviTooClose();
    void ChooseNewPosition(Vec3 direction);
    void ChooseNewRandomPosition();
    void ChooseNewStrollPosition();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence BirdStroll();
    Sequence moveBird(float speed);
    bool clearTo(Vec3 candidate) const;
    void faceTarget();
    void savePosition();

    // The last flight candidate tried, where the random fallback starts.
    Vec3 lastCandidate_;
};

} // namespace tavi
