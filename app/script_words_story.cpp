// The credits in scripts, until the title menu starts and stops them:
// `start-credits CLIP` rolls them with that music, `stop-credits CLIP` stops
// the roll and brings that music back. Both run on the credits' canvas, as
// the title menu will run them on its own.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "story/credits.hpp"

#include "platform/assets.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace tavi::app {
namespace {

Component& creditsHost() {
    SceneObject* credits = Credits::creditsObject.get();
    Canvas* canvas = credits && credits->parent() ? credits->parent()->getComponentInParent<Canvas>() : nullptr;
    if (!canvas) ScriptArgs::fail("no credits on a canvas in this scene");
    return *canvas;
}

template <class Roll> CommandReader withClip(Roll roll) {
    return [roll](ScriptArgs& args) -> ScriptAction {
        const std::string clip = args.text("a sound clip");
        return [clip, roll](ScriptRunner&) { roll(creditsHost(), Assets::clip(clip)); };
    };
}

} // namespace

void addStoryScriptWords(ScriptVocabulary& v) {
    v.addCommand("start-credits", withClip([](Component& host, AudioClipRef music) {
                     host.startSequence(Credits::StartCredits(std::move(music)));
                 }));
    v.addCommand("stop-credits", withClip([](Component& host, AudioClipRef music) {
                     host.stopAllSequences();
                     host.startSequence(Credits::StopCredits(std::move(music)));
                 }));
}

} // namespace tavi::app
