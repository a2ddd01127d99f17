// Captions in scripts: `captions forced` keeps them on from now on, as
// --captions does; the condition `caption "TEXT"` holds while a caption
// showing now contains TEXT.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "settings/captions.hpp"
#include "settings/settings.hpp"

namespace tavi::app {

void addSettingsScriptWords(ScriptVocabulary& v) {
    v.addCommand("captions", [](ScriptArgs& args) -> ScriptAction {
        if (!args.accept("forced")) ScriptArgs::fail("captions wants the word forced");
        return [](ScriptRunner&) { Settings::forceCaptions(true); };
    });
    v.addCondition("caption", [](ScriptArgs& args) {
        const std::string wanted = args.text("a caption's text");
        return ScriptCondition{"caption \"" + wanted + "\"", [wanted](Engine&) {
                                   std::string found;
                                   for (const Captions::Caption& c : Captions::shown()) {
                                       if (c.text.find(wanted) != std::string::npos) return ScriptFinding{true, c.text};
                                       found += (found.empty() ? "" : ", ") + ("\"" + c.text + "\"");
                                   }
                                   return ScriptFinding{false, found.empty() ? "no caption" : found};
                               }};
    });
}

} // namespace tavi::app
