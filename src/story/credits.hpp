#pragma once
// The credits of the title scene: six pages, each a header from the menu
// texts with its block of names below, rolled with fades while the credits
// music plays, under a title that stays throughout. The title menu runs the
// two routines on its own canvas (the credits' object is hidden between
// rolls, which would stop routines of its own) and stops the roll itself.
//
// The credits' object has four children: child 0 is no text, children 1 to 3
// are the texts of the title, the header and the names.

#include "story/menu_rows.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>
#include <string>
#include <vector>

namespace tavi {

class AudioSource;
class SceneCheck;
class SceneObject;
class Text;

class Credits : public Component {
public:
    static constexpr int kHeaderFontSize = 25;
    // A header with the year stands larger and a little higher.
    static constexpr int kYearHeaderFontSize = 40;
    static constexpr float kYearHeaderRise = 5;
    static constexpr const char* kYear = "2019";
    // Seconds a page stays before the next begins to fade in.
    static constexpr double kPageWait = 6.44;

    // The title, the header and the names.
    static inline ClassField<std::vector<Ref<Text>>> credits{};
    static inline ClassField<std::vector<std::string>> headers{};
    static inline ClassField<std::array<std::string, MenuRows::kCreditsPages>> names{};
    static inline ClassField<Ref<AudioSource>> mainMusic{};
    static inline ClassField<Vec3> initialHeaderPos{};
    static inline ClassField<Ref<SceneObject>> creditsObject{};

    // The handwriting font the three texts take in Czech; set in the scene.
    std::string czechFont;

    // The roll: the menu music fades out, the first page comes in about 1 s
    // after the start, each further page 7.44 s after the one before; the
    // last page stays.
    static Sequence StartCredits(AudioClipRef creditMusic);
    // Fades out whatever is shown and brings the menu music back, looping.
    static Sequence StopCredits(AudioClipRef menuMusic);

protected:
    void awake() override;
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    static void showPage(int page);
};

} // namespace tavi
