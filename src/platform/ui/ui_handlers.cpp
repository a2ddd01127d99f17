// The scene-file names of the UI's pointer handlers; their listeners are
// added from code.

#include "platform/scene_file/component_types.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/pointer_trigger.hpp"

namespace tavi {
namespace {
const ComponentRegistration<Button> button{"Button",
                                           [](FieldList<Button>& f) { f.add("interactable", &Button::interactable); }};
const ComponentRegistration<PointerTrigger> trigger{"PointerTrigger"};
} // namespace
} // namespace tavi
