#pragma once
// The conditions every script knows: the store, the scene and its objects.

namespace tavi::app {

class ScriptVocabulary;

void addStandardConditions(ScriptVocabulary& vocabulary);

} // namespace tavi::app
