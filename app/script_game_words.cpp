#include "script_game_words.hpp"

#include "script_vocabulary.hpp"

namespace tavi::app {

void addGameScriptWords(ScriptVocabulary& v) {
    const std::string tavi = "the game's Tavi (TaviController, not built yet)";
    v.reserveCommand("walk-to", tavi);
    v.reserveCommand("teleport", tavi);
    v.reserveCondition("tavi", tavi);

    const std::string lock = "the game's interaction lock (InteractionController, not built yet)";
    v.reserveCondition("locked", lock);
    v.reserveCondition("free", lock);

    const std::string inventory = "the game's inventory (Inventory, not built yet)";
    v.reserveCommand("drag-item", inventory);
    v.reserveCondition("item", inventory);
    v.reserveCondition("no-item", inventory);
}

} // namespace tavi::app
