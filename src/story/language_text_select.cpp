#include "story/language_text_select.hpp"

#include "story/language.hpp"

#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace tavi {

void LanguageTextSelect::start() {
    Text* label = object().getComponent<Text>();
    if (!label) {
        Log::error(object().path() + ": LanguageTextSelect needs a Text on its own object");
        return;
    }
    label->text = Language::GetText(textNum);
}

namespace {
const ComponentRegistration<LanguageTextSelect> registration{
    "LanguageTextSelect", [](FieldList<LanguageTextSelect>& f) { f.add("textNum", &LanguageTextSelect::textNum); }};
} // namespace

} // namespace tavi
