#pragma once
// The current language and every text the player reads, in class-wide
// tables that every scene shares. The title scene holds the component; each
// creation picks the language again (the saved choice, else the system's)
// and re-reads the six text files, so entering that scene anew refreshes all.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "story/languages.hpp"
#include "story/text_files.hpp"

#include <string>
#include <vector>

namespace tavi {

class Language : public Component {
public:
    static inline ClassField<Languages> currLanguage{Languages::ENGLISH};

    // Names of text assets (texts/<name>.txt), set in the scene; a file that
    // breaks its counts fails the scene's load.
    std::string menuTexts;
    std::string letterTextsFile;
    std::string letterDatesFile;
    std::string foxTextsFile;
    std::string owlTextsFile;
    std::string astronomerTextsFile;

    static inline ClassField<TextFiles::MenuTable> menuTextsDict{};
    static inline ClassField<TextFiles::StoryTable> letterTexts{};
    static inline ClassField<TextFiles::StoryTable> letterDates{};
    static inline ClassField<TextFiles::StoryTable> foxTexts{};
    static inline ClassField<TextFiles::StoryTable> owlTexts{};
    static inline ClassField<TextFiles::StoryTable> astronomerTexts{};

    // "ENGLISH", "GERMAN" or "CZECH", matched with case; any other text
    // selects ENGLISH. Saved; nothing shown changes until a scene reloads.
    static void SwitchLanguage(const std::string& language);
    // Row i of the menu texts in the current language; empty (and logged)
    // when the row or its column is not there.
    static std::string GetText(int i);
    static const std::vector<std::string>& GetLetterTexts();
    static const std::vector<std::string>& GetLetterDates();
    static const std::vector<std::string>& GetFoxTexts();
    static const std::vector<std::string>& GetOwlTexts();
    static const std::vector<std::string>& GetAstronomerTexts();

    // How many entries each story file holds per language.
    static constexpr std::size_t kLetterCount = 7;
    static constexpr std::size_t kFoxLineCount = 5;
    static constexpr std::size_t kOwlLineCount = 6;
    static constexpr std::size_t kAstronomerLineCount = 11;

protected:
    void awake() override;
    void validate(SceneCheck& check) const override;

private:
    static Languages chosenLanguage();
};

} // namespace tavi
