#include "menus/menu_canvas.hpp"

#include "platform/class_state.hpp"

namespace tavi {

int MenuCanvas::sceneToLoad = 0;
bool MenuCanvas::loadCredits = false;

namespace {
const ClassStateReset reset{[] {
    MenuCanvas::sceneToLoad = 0;
    MenuCanvas::loadCredits = false;
}};
} // namespace

} // namespace tavi
