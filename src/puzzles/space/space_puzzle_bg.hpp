#pragma once
// The night sky seen through the telescope on the observatory's upper
// level. Three stars shine at first and more come out as stars are popped;
// a tap pops a star with a pop that falls in pitch with every pop. Once
// every star is gone the order is judged: ascending numbers (the larger the
// star, the lower its number) bring out a great star, any other order
// starts the sky again from its first three. A tap on the great star splits
// it; its halves slide apart and uncover the space gem.
//
// A star's index among the children of starContainer decides when it comes
// out; the number its name ends in ("Star12") decides the right order.

#include "interaction/puzzle_bg.hpp"

#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class AudioSource;
class Pulse;

class SpacePuzzleBG : public PuzzleBG {
public:
    static constexpr float kStarRate = 4;
    static constexpr float kSplitRate = 0.6f;
    static constexpr float kHalfApart = 13;
    static constexpr int kFirstStars = 3;
    static constexpr int kPopSources = 3;

    std::vector<int> destructionOrder;
    int numOfDestroyedStars = 0;
    std::vector<SceneObject*> stars;
    std::vector<float> originalStarScales;
    std::vector<Pulse*> pulseScripts;
    Ref<SceneObject> starContainer;
    Ref<SceneObject> starFinal;
    bool puzzleCompleted = false;
    bool puzzleFinalized = false;
    std::vector<AudioSource*> starPops;
    int currAudioSource = 0;

    // The number a star's name ends in: two digits when the last two
    // characters are digits ("Star12" is 12), else the last digit.
    static int StarNumber(const std::string& name);
    // The pitch of a pop after `popped` pops of the attempt.
    static float PopPitch(int popped);

    void ResetPuzzle();
    void RegisterStarDestruction(int number);
    void ActivateStars(int start, int end);
    void DeactivateStars(int start, int end);

protected:
    void onFirstFrame() override;
    void onOpen() override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onValidate(SceneCheck& check) const override;

private:
    Sequence HideStar(SceneObject* star);
    Sequence ShowStar(SceneObject* star, std::size_t i);
    Sequence FinalizePuzzle();
    void popStar(SceneObject& star);
    bool ascending() const;
    SceneObject* frontHalf() const;
    SceneObject* backHalf() const;
    SceneObject* gem() const;
    void enableCollider(SceneObject* o, bool on) const;
    void showSplit();

    // The first frame is over: stars now come out with their animation.
    bool started_ = false;
};

} // namespace tavi
