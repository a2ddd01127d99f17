#pragma once
// The astronomer on the observatory's dark upper level, Tavi's older
// brother. Before the star puzzle is solved he speaks of the rule of the
// stars; after it, his second talk sends her home and its end releases him.

#include "story/souls/soul_interact.hpp"

#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class Scene;

class Astronomer : public SoulInteract {
public:
    // Until the first frame takes the lines of the current language.
    std::vector<std::string> astronomerSlides1{
        "Hello, little sister.", "How much you've grown.",
        "You don't recognize it here, do you? This is a universe in which I got to live.",
        "And just like in your universe, there are laws that need to be followed.",
        "Did you know that large stars always die earlier than small ones?"};
    std::vector<std::string> astronomerSlides2{
        "See? It's a simple rule.", "And it works for people too.", "You are too young to go. You must return.",
        "And when the time comes, make sure to choose the right worm hole",
        "You'll know the one. You've seen it before.", "Goodbye."};
    // Set on the first frame from "SpacePuzzle", and by the star puzzle when it is solved.
    bool spacePuzzleCompleted = false;
    Ref<SceneObject> astronomerSoul;
    Ref<SceneObject> astronomerSkull;
    Ref<SceneObject> astronomerShadow;

    // What the star puzzle calls when it is solved: the astronomer of the
    // scene (the object "AstronomerInteract"), if there is one, knows it.
    static void SpacePuzzleSolved(Scene& scene);

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onTap() override;
    void onValidate(SceneCheck& check) const override;

private:
    void switchBodyCollider();

    // His first talk, the rule of the stars, is under way.
    bool tellingRule_ = false;
};

} // namespace tavi
