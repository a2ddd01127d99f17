/*
 * Turns the spider in the bar into a glazed one when it is dragged to the kiln and let go. start
 * finds the inventory, and update does nothing without it.
 */
#include "story/souls/glaze_spider.hpp"

#include "interaction/inventory.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void GlazeSpider::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (!inventoryInstance) Log::error("GlazeSpider on '" + object().path() + "': no Inventory on a scene object \"Inventory\"");
}

void GlazeSpider::update() {
    if (!inventoryInstance) return;
    // Tested before the reach check below, so the flag comes from an earlier frame. Unlike the
    // fox's flag, it is not cleared when the spider moves away, only when the button is released.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        prepareForMouseUp = false;
        inventoryInstance->ReplaceItemInInventory("Spider", kSpiderGlazed);
        if (auto* sound = object().getComponent<AudioSource>()) sound->play();
    }
    if (inventoryInstance->IsUserDraggingSprite("Spider") &&
        Distance(object().position().xy(), inventoryInstance->GetDraggedItemPosition().xy()) < kReach)
        prepareForMouseUp = true;
}

namespace {
const ComponentRegistration<GlazeSpider> registration{"GlazeSpider", [](FieldList<GlazeSpider>& f) {
    f.add("prepareForMouseUp", &GlazeSpider::prepareForMouseUp);
}};
} // namespace

} // namespace tavi
