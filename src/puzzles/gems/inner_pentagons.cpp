/*
 * Keeps the pentagons hidden until the monument calls for them, then shows them in child order and
 * switches on the light last. RevealPentagons serves both the first solving and the restored
 * state.
 */
#include "puzzles/gems/inner_pentagons.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

// The list is filled here and not in start because the monument's start may already begin the
// reveal, which walks this list.
void InnerPentagons::awake() {
    pentagons.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& p = object().child(i);
        pentagons.push_back(&p);
        if (auto* sprite = p.getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    }
}

Sequence InnerPentagons::RevealPentagons(bool anim) {
    for (SceneObject* p : pentagons) {
        if (anim) {
            // The wait comes before each pentagon, the first included, so five of them take 1
            // second. Real time keeps the pace independent of the game's clock.
            co_await realSeconds(kBetweenPentagons);
            if (auto* sound = p->getComponent<AudioSource>()) sound->play();
        }
        if (auto* sprite = p->getComponent<SpriteRenderer>()) sprite->setEnabled(true);
    }
    // Without anim nothing above waits, so the light comes on in the same step as the pentagons.
    if (lightAtTheEndOfATunnel) lightAtTheEndOfATunnel->setActive(true);
}

void InnerPentagons::validate(SceneCheck& check) const {
    if (object().childCount() == 0) check.problem("", "the inner pentagons are its children; it has none");
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (!object().child(i).getComponent<SpriteRenderer>())
            check.problem("", "pentagon '" + object().child(i).name() + "' needs a sprite");
    if (!lightAtTheEndOfATunnel) check.problem("lightAtTheEndOfATunnel", "names no light");
}

namespace {
const ComponentRegistration<InnerPentagons> registration{"InnerPentagons", [](FieldList<InnerPentagons>& f) {
    f.add("lightAtTheEndOfATunnel", &InnerPentagons::lightAtTheEndOfATunnel);
}};
} // namespace

} // namespace tavi
