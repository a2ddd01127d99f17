// The player's settings over the shipped scenes: each volume scales its own
// kind of sound while the menu's sound switch still silences everything,
// the settings outlast a restart and a new game, captions follow the choice
// (or the sound being off) and show for each sound that tells something,
// and less motion stills the camera's shake and the play button's pulse.

#include "menus_fixture.hpp"

#include "effects/pulse.hpp"
#include "menus/menu.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lake_ball/ball_controller.hpp"
#include "scenes/portal_controller.hpp"
#include "settings/captions.hpp"
#include "settings/settings.hpp"
#include "story/letters.hpp"
#include "world/tavi_controller.hpp"
#include "world/camera_shake.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/ui/text.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class SettingsTest : public MenusFixture {
protected:
    void TearDown() override {
        Settings::forceCaptions(false);
        MenusFixture::TearDown();
    }

    // A looping source of that kind in the open scene, playing.
    AudioSource& playing(SoundKind kind) {
        auto& source = d().scene().createObject("Source").addComponent<AudioSource>();
        source.kind = kind;
        source.setClip(std::make_shared<AudioClip>("tone", 1, 100, std::vector<std::int16_t>(100, 1000)));
        source.setLoop(true);
        source.play();
        return source;
    }
    // What the two sources started last are heard at (the island plays its own sounds too).
    static std::vector<float> gains() {
        const std::vector<float> all = dynamic_cast<NullAudioDevice&>(Audio::device()).playingGains();
        return all.size() < 2 ? all : std::vector<float>(all.end() - 2, all.end());
    }
    static std::vector<std::string> captionTexts() {
        std::vector<std::string> out;
        for (const Captions::Caption& c : Captions::shown()) out.push_back(c.text);
        return out;
    }
};

TEST_F(SettingsTest, EachVolumeScalesItsKindAndTheSoundSwitchSilencesBoth) {
    struct Case {
        int music, effects;
        float heardMusic, heardEffects;
    };
    const Case cases[] = {{100, 100, 1, 1}, {40, 100, 0.4f, 1}, {100, 25, 1, 0.25f}, {0, 60, 0, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + " % music, " + std::to_string(c.effects) + " % effects");
        store->deleteAll();
        start(1);
        // Set before the sources play, and changed while they play: both count.
        Settings::setMusicVolume(c.music);
        playing(SoundKind::Music);
        playing(SoundKind::Effects);
        EXPECT_THAT(gains(), ElementsAre(FloatNear(c.heardMusic, 1e-5f), 1));
        Settings::setEffectsVolume(c.effects);
        EXPECT_THAT(gains(), ElementsAre(FloatNear(c.heardMusic, 1e-5f), FloatNear(c.heardEffects, 1e-5f)));

        // The menu's sound switch is still the one that silences everything,
        // saved under its own key, and gives back the volumes as they were.
        Menu& menu = get<Menu>("MenuButton");
        menu.ToggleSound();
        EXPECT_EQ(store->getInt(ProgressKeys::kMuteAudio), 1);
        EXPECT_THAT(gains(), ElementsAre(0, 0));
        menu.ToggleSound();
        EXPECT_EQ(store->getInt(ProgressKeys::kMuteAudio), 0);
        EXPECT_THAT(gains(), ElementsAre(FloatNear(c.heardMusic, 1e-5f), FloatNear(c.heardEffects, 1e-5f)));

        // Remembered: the next start hears them the same.
        start(1);
        EXPECT_FLOAT_EQ(AudioListener::kindVolume(SoundKind::Music), c.heardMusic);
        EXPECT_FLOAT_EQ(AudioListener::kindVolume(SoundKind::Effects), c.heardEffects);
    }
}

TEST_F(SettingsTest, ANewGameKeepsTheSettingsAndForgetsTheProgress) {
    start(0);
    Settings::setMusicVolume(30);
    Settings::setEffectsVolume(55);
    Settings::setTextSize(Settings::TextSize::Larger);
    Settings::setCaptions(false);
    Settings::setReduceMotion(true);
    store->setInt(ProgressKeys::kTreeStonePuzzle, 1);
    store->setInt(ProgressKeys::kMuteAudio, 1);
    store->setInt(ProgressKeys::kCurrLanguage, 1);
    title().NewGame(true);

    EXPECT_FALSE(store->hasKey(ProgressKeys::kTreeStonePuzzle));
    EXPECT_FALSE(store->hasKey(ProgressKeys::kMuteAudio)) << "the sound switch is progress's, as it always was";
    EXPECT_FALSE(store->hasKey(ProgressKeys::kCurrLanguage));
    EXPECT_EQ(Settings::musicVolume(), 30);
    EXPECT_EQ(Settings::effectsVolume(), 55);
    EXPECT_EQ(Settings::textSize(), Settings::TextSize::Larger);
    EXPECT_FALSE(Settings::captions());
    EXPECT_TRUE(Settings::reduceMotion());

    // The island the new game opens has them all.
    start(1);
    EXPECT_FLOAT_EQ(Text::sizeScale(), Settings::kTextScales[2]);
    EXPECT_FLOAT_EQ(AudioListener::kindVolume(SoundKind::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::kindVolume(SoundKind::Effects), 0.55f);
}

TEST_F(SettingsTest, CaptionsFollowTheChoiceOrElseWhetherTheEffectsCanBeHeard) {
    struct Case {
        const char* name;
        std::optional<int> chosen;
        int muted, effects;
        bool forced, on;
    };
    const Case cases[] = {
        {"nothing chosen, sound on", std::nullopt, 0, 100, false, false},
        {"nothing chosen, sound off", std::nullopt, 1, 100, false, true},
        {"nothing chosen, effects at 0", std::nullopt, 0, 0, false, true},
        {"chosen on", 1, 0, 100, false, true},
        {"chosen off while muted", 0, 1, 100, false, false},
        {"forced over a choice of off", 0, 0, 100, true, true},
    };
    start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        if (c.chosen) store->setInt(ProgressKeys::kCaptions, *c.chosen);
        store->setInt(ProgressKeys::kMuteAudio, c.muted);
        store->setInt(ProgressKeys::kEffectsVolume, c.effects);
        Settings::forceCaptions(c.forced);
        EXPECT_EQ(Settings::captions(), c.on);
        Captions::clear();
        Captions::show("♪");
        EXPECT_EQ(Captions::shown().size(), c.on ? 1u : 0u);
    }
}

TEST_F(SettingsTest, EachSoundThatTellsSomethingShowsItsCaption) {
    store->setInt(ProgressKeys::kCaptions, 1);
    start(1);
    // The portals of the island hum as it opens, each captioned over itself.
    ASSERT_FALSE(Captions::shown().empty());
    for (const Captions::Caption& c : Captions::shown()) {
        EXPECT_EQ(c.text, "♫ The portal hums");
        EXPECT_TRUE(c.at.has_value());
    }
    d().runSeconds(Captions::kSeconds + 0.1);
    EXPECT_TRUE(Captions::shown().empty()) << "a caption goes after its time";

    // The lake ball's dots croak their side; the frogs sing the same.
    get<BallController>("Ball").RegisterPush('L');
    get<BallController>("Ball").RegisterPush('U');
    EXPECT_THAT(captionTexts(), ElementsAre("♪ Croak ←", "♪ Croak ↑"));
    const Vec3 left = find("DotLeft").position();
    EXPECT_NEAR(Captions::shown()[0].at->x, left.x, 1e-4);
    get<BallController>("Ball").RegisterPush('L');
    EXPECT_THAT(captionTexts(), ElementsAre("♪ Croak ↑", "♪ Croak ←")) << "a source's new caption replaces its old one";

    // The letter icon's sound as it arrives.
    Letters::RevealNextLetter("Grandpa");
    d().runSeconds(10.2);
    EXPECT_THAT(captionTexts(), ::testing::Contains("✉ A letter has arrived"));

    // Off: nothing shows.
    Captions::clear();
    Settings::setCaptions(false);
    get<BallController>("Ball").RegisterPush('R');
    EXPECT_TRUE(Captions::shown().empty());
}

// An open portal's hum is told again each time Tavi comes within reach of
// its glow, and by a portal that opens before her eyes; a shut one is silent.
TEST_F(SettingsTest, APortalsHumIsCaptionedAsItOpensAndWhenTaviComesNear) {
    store->setInt(ProgressKeys::kCaptions, 1);
    start(7);
    auto& tavi = *TaviController::Tavi->getComponent<TaviController>();
    const auto captionsOver = [&](const std::string& portal) {
        const std::vector<Captions::Caption> shown = Captions::shown();
        return std::count_if(shown.begin(), shown.end(), [&](const Captions::Caption& c) {
            return c.text == "♫ The portal hums" && c.at && c.at->x == find(portal).position().x;
        });
    };
    const auto standBeside = [&](const std::string& portal) {
        tavi.SetTavisPosition(find(portal).position() + Vec3{2, -1, 0});
        d().runFrames(2);
    };
    const auto goAway = [&] {
        d().runSeconds(Captions::kSeconds + 0.1);
        tavi.SetTavisPosition({0, 14, find("Tavi").position().z});
        d().runFrames(2);
        ASSERT_TRUE(Captions::shown().empty());
    };
    goAway();

    standBeside("PortalTo2Flower");
    EXPECT_EQ(captionsOver("PortalTo2Flower"), 0) << "a shut portal does not hum";
    find("PortalTo2Flower").getComponent<PortalController>()->showPortal();
    d().runFrames(1);
    EXPECT_EQ(captionsOver("PortalTo2Flower"), 1) << "opening before her eyes";

    goAway();
    standBeside("PortalTo2Flower");
    EXPECT_EQ(captionsOver("PortalTo2Flower"), 1) << "coming near an open one";
    d().runSeconds(Captions::kSeconds + 0.1);
    EXPECT_EQ(captionsOver("PortalTo2Flower"), 0) << "told once while she stays";
    goAway();
    standBeside("PortalTo2Flower");
    EXPECT_EQ(captionsOver("PortalTo2Flower"), 1) << "told again when she comes back";
}

TEST_F(SettingsTest, LessMotionStillsTheShakeAndThePulse) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "less motion" : "full motion");
        store->deleteAll();
        store->setInt(ProgressKeys::kReduceMotion, calm ? 1 : 0);
        start(1);
        auto* shake = find("Main Camera").getComponent<CameraShake>();
        ASSERT_NE(shake, nullptr);
        shake->ShakeCamera(1);
        EXPECT_EQ(shake->shake, !calm);
        // Every pulse and breath swings less, from the scene's start and at
        // once when the player switches.
        EXPECT_FLOAT_EQ(Pulse::strength, calm ? 0.3f : 1.0f);
        Settings::setReduceMotion(!calm);
        EXPECT_FLOAT_EQ(Pulse::strength, calm ? 1.0f : 0.3f);
        Settings::setReduceMotion(calm);

        start(0);
        d().runSeconds(1.5);
        std::vector<float> sizes;
        for (int i = 0; i < 4; ++i) {
            sizes.push_back(get<RectTransform>("PlayButton").sizeDelta().x);
            d().runSeconds(0.7);
        }
        const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
        if (calm)
            EXPECT_EQ(*least, *most);
        else
            EXPECT_GT(*most - *least, 1);
    }
}

} // namespace
} // namespace tavi::test
