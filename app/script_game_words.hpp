#pragma once
// The words that need the game's components: Tavi, the interaction lock and
// the inventory.

namespace tavi::app {

class ScriptVocabulary;

void addGameScriptWords(ScriptVocabulary& vocabulary);

} // namespace tavi::app
