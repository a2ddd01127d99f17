// The credits in scripts, until the title menu starts and stops them:
// `start-credits CLIP` rolls them with that music, `stop-credits CLIP` stops
// the roll and brings that music back. Both run on the credits' canvas, as
// the title menu will run them on its own.
//
// Talks in scripts without a creature: `talk "line one;line two"`
// opens the text canvas on those lines, `talk "…" safe N` shows the scene's
// safe with line N unless the canvas's objectPuzzleName is saved. The script stands in for the speaker: when the talk is
// over it clears slidesCompleted and releases the lock, as a creature does.
//
// `reveal-letter KEY` reveals a letter as a story event does, for the
// events that are not built yet.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "story/canvas_controller.hpp"
#include "story/credits.hpp"
#include "story/letters.hpp"
#include "story/text_files.hpp"

#include "platform/assets.hpp"
#include "platform/scene.hpp"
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

// Waits for the end of the talk, then lets Tavi go and leaves.
class ScriptSpeaker : public Component {
protected:
    void lateUpdate() override {
        if (!CanvasController::slidesCompleted) return;
        CanvasController::slidesCompleted = false;
        InteractionController::SetTaviInteractingFalse();
        object().destroy();
    }
};

ScriptAction talk(ScriptArgs& args) {
    const std::vector<std::string> slides = TextFiles::Split(args.text("the lines, separated by ';'"), ';');
    std::optional<int> safeLine;
    if (args.accept("safe")) safeLine = args.count("the line that shows the safe");
    return [slides, safeLine](ScriptRunner& r) {
        if (!CanvasController::canvasScript) ScriptArgs::fail("no text canvas in this scene");
        if (safeLine) {
            SceneObject* safe = r.scene().find("Safe");
            if (!safe) ScriptArgs::fail("no object 'Safe' in this scene");
            // As the owl does: the safe shows unless the canvas's key says it was emptied.
            const ProgressKey& emptied = CanvasController::canvasScript->objectPuzzleName;
            CanvasController::safe = safe;
            CanvasController::revealSlideNum = *safeLine;
            CanvasController::doNotShowSafe = emptied.named() && GameProgressRecord::PuzzleCompleted(emptied);
        }
        r.scene().createObject("ScriptSpeaker").addComponent<ScriptSpeaker>();
        CanvasController::startSlides(slides);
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
    v.addCommand("talk", talk);
    v.addCommand("reveal-letter", [](ScriptArgs& args) -> ScriptAction {
        const std::string key = args.text("a letter key");
        if (!Letters::IsLetterKey(key))
            ScriptArgs::fail("\"" + key + "\" is no letter key (Introduction, Grandpa, GrandpaDead, Grandma, " +
                             "GrandmaDead, Improvement or Final)");
        return [key](ScriptRunner&) { Letters::RevealNextLetter(key); };
    });
}

} // namespace tavi::app
