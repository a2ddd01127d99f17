#pragma once
// The commands every script knows: frames, the pointer, scenes, the store,
// the application events and screenshots.

namespace tavi::app {

class ScriptVocabulary;

void addStandardCommands(ScriptVocabulary& vocabulary);

} // namespace tavi::app
