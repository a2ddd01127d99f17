#pragma once
// The words that need the game's components: Tavi, the interaction lock,
// the inventory and the credits. Each group lives next to the game part it reads.

namespace tavi::app {

class ScriptVocabulary;

void addGameScriptWords(ScriptVocabulary& vocabulary);

// walk-to, teleport, herd, tavi near/moving/still
void addWorldScriptWords(ScriptVocabulary& vocabulary);
// locked, free
void addInteractionScriptWords(ScriptVocabulary& vocabulary);
// item, no-item, drag-item
void addInventoryScriptWords(ScriptVocabulary& vocabulary);
// start-credits, stop-credits
void addStoryScriptWords(ScriptVocabulary& vocabulary);
// captions forced, caption "TEXT"
void addSettingsScriptWords(ScriptVocabulary& vocabulary);

} // namespace tavi::app
