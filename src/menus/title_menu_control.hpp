#pragma once
// A control of the title menu: a click on the Button of its object plays the
// menu's click and calls one operation of the MenuCanvas, as the scene binds
// it (a language button also names its language).

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace tavi {

class MenuCanvas;

class TitleMenuControl : public Component {
public:
    enum class Operation {
        ContinueGame,
        ResetProgress,
        CancelReset,
        NewGame,
        StartCredits,
        StopCredits,
        ShowLanguageSwitch,
        SwitchLanguage,
        HideLanguageSwitch,
        OpenReviewPage,
        ShowSettings,
        QuitGame,
    };

    Ref<MenuCanvas> menuCanvas;
    Operation operation = Operation::ContinueGame;
    // For SwitchLanguage: "ENGLISH", "GERMAN" or "CZECH".
    std::string language;

    // What a click does.
    void Run();

protected:
    void awake() override;
    void validate(SceneCheck& check) const override;
};

} // namespace tavi
