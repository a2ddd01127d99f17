/*
 * Adds the game's own word groups to a vocabulary in a single call.
 */
#include "script_game_words.hpp"

namespace tavi::app {

void addGameScriptWords(ScriptVocabulary& v) {
    addWorldScriptWords(v);
    addInteractionScriptWords(v);
    addInventoryScriptWords(v);
    addStoryScriptWords(v);
    addSettingsScriptWords(v);
}

} // namespace tavi::app
