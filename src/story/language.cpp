/*
 * Chooses the language and serves the player's texts from tables that hold all languages side by
 * side. While a scene loads, the registered fields check the named text files; awake then picks
 * the language and fills the tables, and the getters index them by currLanguage. The getters
 * therefore need a Language component to have been created earlier in the run; until then there
 * are no texts to find. SwitchLanguage changes the index and the saved choice and leaves the
 * tables alone.
 */
#include "story/language.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/application.hpp"
#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"

#include <functional>
#include <utility>

namespace tavi {

namespace {

std::string assetFile(const std::string& name) { return "texts/" + name + ".txt"; }

// The index is the enum's number, so the table's order is that of Languages. The reference points
// into the shared table, which awake fills anew, so a caller that keeps entries across scenes
// needs a copy.
const std::vector<std::string>& current(const TextFiles::StoryTable& table) {
    return table[static_cast<std::size_t>(Language::currLanguage.get())];
}

} // namespace

Languages Language::chosenLanguage() {
    if (GameProgressRecord::HasKey(ProgressKeys::kCurrLanguage)) {
        const int saved = GameProgressRecord::GetInt(ProgressKeys::kCurrLanguage);
        // A value no language has (an old or damaged store) reads as English.
        return saved >= 0 && saved < kLanguageCount ? static_cast<Languages>(saved) : Languages::ENGLISH;
    }
    // Not saved: every start follows the system until the player chooses.
    const std::string system = Application::systemLanguage();
    // Only these two codes are recognised; "en", "fr" and an empty answer fall through to English.
    if (system == "de") return Languages::GERMAN;
    if (system == "cs") return Languages::CZECH;
    return Languages::ENGLISH;
}

void Language::awake() {
    currLanguage = chosenLanguage();
    menuTextsDict = TextFiles::ReadMenu(Assets::text(menuTexts));
    letterTexts = TextFiles::ReadStory(Assets::text(letterTextsFile));
    letterDates = TextFiles::ReadStory(Assets::text(letterDatesFile));
    foxTexts = TextFiles::ReadStory(Assets::text(foxTextsFile));
    owlTexts = TextFiles::ReadStory(Assets::text(owlTextsFile));
    astronomerTexts = TextFiles::ReadStory(Assets::text(astronomerTextsFile));
}

void Language::validate(SceneCheck& check) const {
    const std::pair<const char*, const std::string*> files[] = {
        {"menuTexts", &menuTexts},       {"letterTextsFile", &letterTextsFile}, {"letterDatesFile", &letterDatesFile},
        {"foxTextsFile", &foxTextsFile}, {"owlTextsFile", &owlTextsFile},       {"astronomerTextsFile", &astronomerTextsFile}};
    // The names start out empty, so a field the scene leaves unset is reported here under its own
    // name.
    for (const auto& [field, name] : files)
        if (name->empty()) check.problem(field, "names no text file");
}

// An exact name sets its index, so "CZECH" selects and saves 2, while "czech" matches nothing and
// saves 0 for ENGLISH. The getters answer in the new language at once, but text already copied to
// a label stays.
void Language::SwitchLanguage(const std::string& language) {
    currLanguage = Languages::ENGLISH;
    for (int l = 0; l < kLanguageCount; ++l)
        if (language == kLanguageNames[static_cast<std::size_t>(l)]) currLanguage = static_cast<Languages>(l);
    GameProgressRecord::SetInt(ProgressKeys::kCurrLanguage, static_cast<int>(currLanguage.get()));
}

std::string Language::GetText(int i) {
    // Both lookups use find, so asking for a missing row or column adds no empty entry to the
    // shared table.
    const auto row = menuTextsDict.get().find(i);
    if (row != menuTextsDict.get().end()) {
        const auto text = row->second.find(static_cast<int>(currLanguage.get()));
        if (text != row->second.end()) return text->second;
    }
    Log::error("menu texts: no row " + std::to_string(i) + " in " +
               std::string(kLanguageReadableNames[static_cast<std::size_t>(currLanguage.get())]));
    return {};
}

const std::vector<std::string>& Language::GetLetterTexts() { return current(letterTexts); }
const std::vector<std::string>& Language::GetLetterDates() { return current(letterDates); }
const std::vector<std::string>& Language::GetFoxTexts() { return current(foxTexts); }
const std::vector<std::string>& Language::GetOwlTexts() { return current(owlTexts); }
const std::vector<std::string>& Language::GetAstronomerTexts() { return current(astronomerTexts); }

namespace {

using Check = std::function<void(std::string_view file, std::string_view bytes)>;

// A text file field: the asset's name, checked against its counts as the
// scene loads, so the game never starts with a broken file.
void addTextFile(FieldList<Language>& fields, std::string field, std::string Language::*member, Check check) {
    // Both callbacks can run after this function has returned, so they keep copies of the member
    // pointer and the check.
    fields.addCustom(
        std::move(field),
        [member, check](Language& language, const Json& j, LoadContext&) {
            if (!j.is_string()) throw FieldError("expected the name of a text file, got " + describe(j));
            const std::string name = j.get<std::string>();
            // A failure in loading or checking the file becomes a FieldError, so it is reported as
            // a fault of this field; the member is assigned only after the check has passed.
            try {
                check(assetFile(name), Assets::text(name));
            } catch (const std::exception& e) {
                throw FieldError(e.what());
            }
            language.*member = name;
        },
        [member](const Language& language) { return FieldCodec<std::string>::write(language.*member); });
}

// Fixes the entry count so that CheckStory fits the two-argument Check that CheckMenu already has.
Check storyEntries(std::size_t entries) {
    return [entries](std::string_view file, std::string_view bytes) { TextFiles::CheckStory(file, bytes, entries); };
}

const ComponentRegistration<Language> registration{"Language", [](FieldList<Language>& f) {
    addTextFile(f, "menuTexts", &Language::menuTexts, TextFiles::CheckMenu);
    addTextFile(f, "letterTextsFile", &Language::letterTextsFile, storyEntries(Language::kLetterCount));
    addTextFile(f, "letterDatesFile", &Language::letterDatesFile, storyEntries(Language::kLetterCount));
    addTextFile(f, "foxTextsFile", &Language::foxTextsFile, storyEntries(Language::kFoxLineCount));
    addTextFile(f, "owlTextsFile", &Language::owlTextsFile, storyEntries(Language::kOwlLineCount));
    addTextFile(f, "astronomerTextsFile", &Language::astronomerTextsFile, storyEntries(Language::kAstronomerLineCount));
}};

} // namespace

} // namespace tavi
