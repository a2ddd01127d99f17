#pragma once
// The owl on its tree. Its first talk offers the record in the safe with
// its fifth line; once the organ plays grandma's song again, its next talk
// tells of her death and the end of that talk releases it: the owl crumbles
// away, its skull stays and its soul comes out to be taken.

#include "story/souls/soul_interact.hpp"

#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class Scene;

class OwlInteract : public SoulInteract {
public:
    // The line of the first talk that shows the safe.
    static constexpr int kRecordLine = 4;

    std::vector<std::string> owlSlides1;
    std::vector<std::string> owlSlides2;
    Ref<SceneObject> safe;
    // Set on the first frame from "OrganPuzzle", and by the organ when it is solved.
    bool organPuzzleCompleted = false;
    Ref<SceneObject> owlSoul;
    Ref<SceneObject> owlSkull;

    // What the organ calls when it is solved: the owl of the scene (the
    // object "OwlInteract"), if there is one, knows it from now on.
    static void OrganPuzzleSolved(Scene& scene);

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onTap() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
