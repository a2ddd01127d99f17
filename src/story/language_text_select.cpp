/*
 * Copies one menu row into the Text beside it when the component starts, by which time a Language
 * created with the same scene has filled the table.
 */
#include "story/language_text_select.hpp"

#include "story/language.hpp"
#include "story/menu_rows.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace tavi {

void LanguageTextSelect::start() {
    if (Text* label = object().getComponent<Text>()) label->text = Language::GetText(textNum);
}

void LanguageTextSelect::validate(SceneCheck& check) const {
    if (!object().getComponent<Text>()) check.problem("", "needs a Text on its own object");
    // GetText would only log a row the table lacks and leave the label blank, so a bad number is
    // reported here.
    if (textNum < 0 || textNum >= MenuRows::kRowCount)
        check.problem("textNum", "is no row of the menu texts (0 to " + std::to_string(MenuRows::kRowCount - 1) + ")");
}

namespace {
const ComponentRegistration<LanguageTextSelect> registration{
    "LanguageTextSelect", [](FieldList<LanguageTextSelect>& f) { f.add("textNum", &LanguageTextSelect::textNum); }};
} // namespace

} // namespace tavi
