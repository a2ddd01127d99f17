#pragma once
// The caption strip of a scene: its object is a canvas whose children are
// the caption slots, each a dark panel (an Image) with a Text child. Every
// frame it shows the captions of Captions::shown(): one over the point of
// its sound's source, the others stacked above the inventory bar. A panel
// fits its text and stays whole on the screen.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class Canvas;
class Text;

class CaptionView : public Component {
public:
    // Above the bottom of the screen, in UI units: the inventory bar's height.
    float bottomMargin = 200;
    // Above the source's point, in UI units.
    float aboveSource = 110;
    // The widest a caption grows before it wraps, in UI units.
    float maxWidth = 1100;

protected:
    void awake() override;
    void lateUpdate() override;
    void validate(SceneCheck& check) const override;

private:
    struct Slot {
        SceneObject* panel = nullptr;
        Text* text = nullptr;
    };
    std::vector<Slot> slots_;
};

} // namespace tavi
