/*
 * Lays the current captions over the scene's child panels. awake() empties the shared caption list
 * and records each panel and its text as a slot. lateUpdate() then pairs caption i with slot i,
 * fits the panel to the wrapped text and places it over the sound's point or on a stack that grows
 * upwards. Only the slots are kept between frames, so a caption moves down a slot when an older
 * one goes.
 */
#include "settings/caption_view.hpp"

#include "settings/captions.hpp"

#include "platform/camera.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr float kPadX = 28, kPadY = 14, kGap = 14;
} // namespace

// Captions of the scene before do not belong here.
void CaptionView::awake() {
    Captions::clear();
    slots_.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& panel = object().child(i);
        Text* text = panel.getComponentInChildren<Text>(true);
        // A panel without a Text gets no slot, but is still hidden below.
        if (text) slots_.push_back({&panel, text});
        panel.setActive(false);
    }
}

void CaptionView::lateUpdate() {
    auto* canvas = object().getComponent<Canvas>();
    if (!canvas) return;
    const Rect screen = canvas->rect();
    const std::vector<Captions::Caption> captions = Captions::shown();
    const Camera* camera = Camera::main();
    // The lower edge of the next stacked panel. Captions placed over a source do not move it.
    float stackTop = screen.y + bottomMargin;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Slots left over are hidden; captions beyond the number of slots are not drawn.
        if (i >= captions.size()) {
            slot.panel->setActive(false);
            continue;
        }
        const Captions::Caption& caption = captions[i];
        slot.panel->setActive(true);
        slot.text->text = caption.text;
        auto* textRect = slot.text->object().getComponent<RectTransform>();
        auto* panelRect = slot.panel->getComponent<RectTransform>();
        if (!textRect || !panelRect) continue;
        // Widened before layout() so that the text wraps at maxWidth; the narrower box left from
        // the frame before would wrap a new, longer text too early.
        textRect->setSizeDelta({maxWidth, textRect->sizeDelta().y});
        const Text::Layout& layout = slot.text->layout();
        float width = 0;
        for (const Text::Line& line : layout.lines) width = std::max(width, line.width);
        const float lines = static_cast<float>(std::max<std::size_t>(layout.lines.size(), 1));
        // The first line counts lineHeight and each further one a scaled lineSkip; an empty layout
        // counts as one line. With 40, 44 and a spacing of 1, three lines make 40 + 2 * 44 = 128,
        // and the panel is 156 high.
        const float height = layout.lineHeight + layout.lineSkip * slot.text->lineSpacing * (lines - 1);
        const Vec2 size{std::min(width, maxWidth) + 2 * kPadX, height + 2 * kPadY};
        panelRect->setSizeDelta(size);
        // The extra unit keeps the box wider than its longest line, so the line does not wrap
        // again at its own exact width.
        textRect->setSizeDelta({size.x - 2 * kPadX + 1, height});

        Vec2 centre;
        // The world point was fixed when the caption was shown but is projected anew each frame,
        // so the panel keeps to that spot as the camera moves. Without a main camera even a
        // caption with a source joins the stack.
        if (caption.at && camera) {
            const Vec2 onScreen = Canvas::screenToCanvas(camera->worldToScreenPoint(*caption.at));
            const auto local = UiLocalPoint(object(), onScreen);
            centre = local ? *local + Vec2{0, aboveSource} : screen.center();
        } else {
            // With the screen's bottom at 0 and bottomMargin 200, a panel 80 high is centred at
            // 240 and the next one starts at 294.
            centre = {screen.center().x, stackTop + size.y / 2};
            stackTop += size.y + kGap;
        }
        // Whole on the screen, wherever its source is.
        centre.x = std::clamp(centre.x, screen.x + size.x / 2, std::max(screen.x + size.x / 2, screen.max().x - size.x / 2));
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // requires. A panel 100 high on a screen from 0 to 1080 has its centre held in 50 to 1030;
        // one taller than the screen is held at the bottom edge.
        centre.y = std::clamp(centre.y, screen.y + size.y / 2, std::max(screen.y + size.y / 2, screen.max().y - size.y / 2));
        panelRect->setAnchoredPosition(centre);
    }
}

void CaptionView::validate(SceneCheck& check) const {
    if (!object().getComponent<Canvas>()) check.problem("", "the caption strip is a canvas");
    if (object().childCount() == 0) check.problem("", "the caption strip needs its slots as children");
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        const SceneObject& panel = object().child(i);
        if (!panel.getComponent<RectTransform>() || !panel.getComponentInChildren<Text>(true))
            check.problem("", "slot '" + panel.path() + "' needs a RectTransform and a Text child");
    }
}

namespace {
const ComponentRegistration<CaptionView> registration{"CaptionView", [](FieldList<CaptionView>& f) {
    f.add("bottomMargin", &CaptionView::bottomMargin)
        .add("aboveSource", &CaptionView::aboveSource)
        .add("maxWidth", &CaptionView::maxWidth);
}};
} // namespace

} // namespace tavi
