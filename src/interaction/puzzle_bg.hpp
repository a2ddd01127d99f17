#pragma once
// The base of every close-up overlay: a full-screen sprite with the puzzle's
// parts as children. It covers the screen whatever its shape, opens over the
// view, hides itself when the scene starts and closes through HidePuzzle,
// which also releases the interaction lock. Its "CloseButton" child in the
// screen's top right corner (made here when the prefab has none) and the
// back key close it as a tap on its background does.
//
// The engine steps are fixed here; a puzzle fills the hooks: onCreate,
// onOpen, onFirstFrame, acceptsTaps, onRelease, onFrame, onValidate. See
// docs/conventions.md.

#include "platform/component.hpp"

#include <string>
#include <vector>

namespace tavi {

class SpriteRenderer;

class PuzzleBG : public Component {
public:
    SpriteRenderer* bgSprite = nullptr;
    // The width : height the overlay's art is composed for.
    float ratio = 1.7777777f;
    bool hideOnStart = true;

    // Closes the overlay and frees Tavi at the end of the frame.
    void HidePuzzle();

    enum class AfterCompletion { ReleaseTavi, KeepTaviHeld };
    // Saves the key as completed and closes the overlay; KeepTaviHeld leaves
    // the lock set for what the solution sets going, which frees her later.
    void CompletePuzzle(const std::string& key, AfterCompletion after);

    // The objects under the pointer that are parts of this overlay (not of
    // an overlay inside it), in ray order.
    std::vector<SceneObject*> hitsUnderPointer() const;

    void validate(SceneCheck& check) const final;

protected:
    // Once, after the overlay has been scaled to the screen.
    virtual void onCreate() {}
    // Each time the overlay is shown.
    virtual void onOpen() {}
    // On the first frame, before hideOnStart hides the overlay.
    virtual void onFirstFrame() {}
    // Whether releases reach onRelease now (a solved puzzle ignores taps).
    virtual bool acceptsTaps() const { return true; }
    // A release on the overlay, never the one that opened it: hits are
    // hitsUnderPointer(). True when the tap is used up: onFrame is skipped
    // this frame. By default a release on the background (a part named
    // with "BG") that touches none of the puzzle's other parts closes it.
    virtual bool onRelease(const std::vector<SceneObject*>& hits);
    // Every frame the overlay is open, after releases.
    virtual void onFrame() {}
    // The puzzle's own rules for validate().
    virtual void onValidate(SceneCheck&) const {}

private:
    void awake() final;
    void onEnable() final;
    void start() final;
    void update() final;
    void placeCloseButton(float screenW, float screenH);

    SceneObject* closeButton_ = nullptr;
};

} // namespace tavi
