// The interaction lock in scripts: `locked` holds while it is set, `free`
// while it is not.

#include "script_vocabulary.hpp"

#include "interaction/interaction_controller.hpp"

namespace tavi::app {
namespace {

ConditionReader lockIs(bool locked) {
    return [locked](ScriptArgs&) {
        return ScriptCondition{locked ? "locked" : "free", [locked](Engine&) {
                                   const bool now = InteractionController::IsTaviInteracting();
                                   return ScriptFinding{now == locked, now ? "locked" : "free"};
                               }};
    };
}

} // namespace

void addInteractionScriptWords(ScriptVocabulary& v) {
    v.addCondition("locked", lockIs(true));
    v.addCondition("free", lockIs(false));
}

} // namespace tavi::app
