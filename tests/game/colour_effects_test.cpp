// The ambient effects: coloured lights that come on near Tavi one at a time
// and turn their channels, palette drifts, colour swings, pulses and
// breathing UI.

#include "effects/change_colour.hpp"
#include "effects/colour_fader.hpp"
#include "effects/colour_rotate.hpp"
#include "effects/light_glow.hpp"
#include "effects/periodic_scale.hpp"
#include "effects/pulse.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace tavi {
namespace {

// Builds each effect on bare objects in scene 1, steps time frame by frame and compares the
// colours, intensities and scales that result. The lamps react to a static Tavi position, which
// tests write directly, so no Tavi object is needed. A test sets that position before enter when
// it matters for the first frame, because enter already runs one. Timed waits let a fade finish
// before the next step. Loops over cases call enter again, which rebuilds the scene, so component
// pointers are taken anew from each build.
class ColourEffects : public ::testing::Test {
protected:
    // Builds scene 1 with `build`, enters it and runs its first frame.
    void enter(std::function<void(Scene&)> build) {
        driver.engine().registerScene(1, std::move(build));
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }
    static void taviAt(float x) { TaviController::TavisPosition = Vec3{x, 0, 0}; }
    // Runs frames until `done` holds (at most a minute); how many ran.
    int framesUntil(const std::function<bool()>& done) {
        // Gives 0 when `done` already holds and 3600 when it never does, so a caller that needs
        // the change to have happened must check the count.
        int frames = 0;
        while (!done() && frames < 3600) {
            driver.runFrames(1);
            ++frames;
        }
        return frames;
    }

    HeadlessDriver driver;
    // Two separate clip objects, so that comparing pointers tells which one an audio source holds.
    // The fixture keeps them alive for the whole test.
    std::shared_ptr<const AudioClip> reveal = std::make_shared<AudioClip>("reveal", 1, 100, std::vector<std::int16_t>(10));
    std::shared_ptr<const AudioClip> hide = std::make_shared<AudioClip>("hide", 1, 100, std::vector<std::int16_t>(10));
};

// The components of one lamp, owned by the scene. During a fade neither on() nor off() holds: on()
// needs the exact full intensity and off() needs exactly 0.
struct Lamp {
    ColourRotate* rotate = nullptr;
    Light2D* light = nullptr;
    AudioSource* audio = nullptr;
    bool on() const { return light->enabled() && light->intensity == ColourRotate::kOnIntensity; }
    bool off() const { return light->intensity == 0; }
};

// Each lamp has the same object name, so tests keep the returned pointers rather than look it up.
// The light starts white, which fixes the colour sequence that ColourRotate goes through.
Lamp addLamp(Scene& s, float x, const std::shared_ptr<const AudioClip>& reveal,
             const std::shared_ptr<const AudioClip>& hide) {
    SceneObject& o = s.createObject("Lamp");
    o.setLocalPosition({x, 0, 0});
    Lamp lamp;
    lamp.light = &o.addComponent<Light2D>();
    lamp.light->color = {1, 1, 1, 1};
    lamp.audio = &o.addComponent<AudioSource>();
    lamp.rotate = &o.addComponent<ColourRotate>();
    lamp.rotate->lightRevealSound = reveal;
    lamp.rotate->lightHideSound = hide;
    return lamp;
}

TEST_F(ColourEffects, ALightKeepsItsStateInTheBandBetween17And18WhicheverWayTaviCrosses) {
    struct Case {
        float from;
        bool onInBand;
    };
    // Coming from 30 the lamp stays off at 17.2, 17.5 and 17.9 and comes on at 16.9. Coming from 5
    // it stays on at those same places and goes off at 18.1. A single threshold would give both
    // cases the same answer inside the band.
    for (const Case c : {Case{30, false}, Case{5, true}}) {
        Lamp lamp;
        taviAt(c.from);
        enter([&](Scene& s) { lamp = addLamp(s, 0, reveal, hide); });
        // Long enough for a whole fade, so a lamp that had begun to switch would no longer match
        // the expected state.
        driver.runSeconds(0.6);
        EXPECT_EQ(lamp.on(), c.onInBand) << c.from;
        for (float x : {17.2f, 17.5f, 17.9f}) {
            taviAt(x);
            driver.runSeconds(0.6);
            EXPECT_EQ(lamp.on(), c.onInBand) << "from " << c.from << " at " << x;
            EXPECT_EQ(lamp.off(), !c.onInBand) << "from " << c.from << " at " << x;
        }
        taviAt(c.onInBand ? 18.1f : 16.9f);
        driver.runSeconds(0.6);
        EXPECT_EQ(lamp.on(), !c.onInBand) << "past the band from " << c.from;
    }
}

TEST_F(ColourEffects, TheNextLightComesOnOnlyOnceTheFirstHasGoneOff) {
    Lamp first, second;
    // Tavi is 5 from the first lamp and 30 from the second, so only the first is within range.
    taviAt(-5);
    enter([&](Scene& s) {
        first = addLamp(s, 0, reveal, hide);
        second = addLamp(s, 25, reveal, hide);
    });
    driver.runSeconds(0.6);
    ASSERT_TRUE(first.on());
    ASSERT_TRUE(second.off());
    taviAt(20);  // 20 from the first, 5 from the second
    // The steps add up from the move: at 0.25 s the first lamp is part way down, at 0.55 s it is
    // out and the second is enabled, and at 1.15 s the second is at full intensity.
    driver.runSeconds(0.25);
    EXPECT_LT(first.light->intensity, ColourRotate::kOnIntensity);
    EXPECT_GT(first.light->intensity, 0);
    EXPECT_TRUE(second.off()) << "still waiting for the first to go off";
    driver.runSeconds(0.3);
    EXPECT_TRUE(first.off());
    EXPECT_TRUE(second.light->enabled()) << "coming on";
    driver.runSeconds(0.6);
    EXPECT_TRUE(second.on());
    // The flag is static and shared by the lamps. It must be true again after the handover, as the
    // second lamp now holds it.
    EXPECT_TRUE(ColourRotate::someLightActive);
}

TEST_F(ColourEffects, TheRevealAndHideSoundsTakeTurns) {
    Lamp lamp;
    taviAt(30);
    enter([&](Scene& s) { lamp = addLamp(s, 0, reveal, hide); });
    std::vector<const AudioClip*> heard;
    for (float x : {0.0f, 30.0f, 0.0f, 30.0f}) {
        taviAt(x);
        // One frame is enough for the lamp to notice Tavi and start its sound; the clip is read
        // before the wait below can change anything.
        driver.runFrames(1);
        EXPECT_TRUE(lamp.audio->isPlaying());
        heard.push_back(lamp.audio->clip().get());
        // Lets the fade end before Tavi crosses again, so each crossing starts from a settled
        // lamp.
        driver.runSeconds(0.6);
    }
    EXPECT_EQ(heard, (std::vector<const AudioClip*>{reveal.get(), hide.get(), reveal.get(), hide.get()}));
}

TEST_F(ColourEffects, ALightTurnsOneChannelAtATimeBetweenItsTwoValues) {
    Lamp lamp;
    // Out of range, so the lamp is dark; its colour must keep turning all the same.
    taviAt(30);
    enter([&](Scene& s) { lamp = addLamp(s, 0, reveal, hide); });
    std::vector<Rgba8> ends;
    for (int frame = 0; frame < 60 * 25 && ends.size() < 7; ++frame) {
        driver.runFrames(1);
        // The flag is false for one frame between two changes, and that frame shows a finished
        // colour. If it stayed false for two frames, the same colour would be recorded twice and
        // the list would not match.
        if (!lamp.rotate->colourChanging) ends.push_back(Rgba8::From(lamp.light->color));
    }
    // Green, blue and red take turns, one step each. Green goes 255 to 210, blue 255 to 243, red
    // 255 to 210, then green 210 to 243, and so on: once a channel has left 255 it alternates
    // between 210 and 243.
    const std::vector<Rgba8> expected{{255, 210, 255, 255}, {255, 210, 243, 255}, {210, 210, 243, 255},
                                      {210, 243, 243, 255}, {210, 243, 210, 255}, {243, 243, 210, 255},
                                      {243, 210, 210, 255}};
    EXPECT_EQ(ends, expected);
}

TEST_F(ColourEffects, AFaderDriftsFromItsOwnColourThroughItsPaletteIn8Seconds) {
    struct Case {
        bool darker;
        bool image;
    };
    // The two cases cover both kinds of target: an Image with the normal palette and a Light2D
    // with the darker one.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ColourFader* fader = nullptr;
        Image* image = nullptr;
        Light2D* light = nullptr;
        enter([&](Scene& s) {
            SceneObject& o = s.createObject("Pentagon");
            if (c.image) {
                image = &o.addComponent<Image>();
                image->color = {1, 1, 1, 0.5f};
            } else {
                light = &o.addComponent<Light2D>();
                light->color = {1, 1, 1, 0.5f};
            }
            fader = &o.addComponent<ColourFader>();
            fader->useDarkerColours = c.darker;
        });
        const auto shown = [&] { return Rgba8::From(c.image ? image->color : light->color); };
        EXPECT_EQ(fader->imageNull, !c.image);
        // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
        EXPECT_EQ(fader->oldColor, (Rgba8{255, 255, 255, 128}));
        const auto& palette = c.darker ? ColourFader::kDarker : ColourFader::kNormal;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            EXPECT_EQ(fader->colours[i].a, 128) << "the palette keeps the object's own alpha";
            EXPECT_EQ(fader->colours[i].r, palette[i].r);
        }
        for (int change = 0; change < 3; ++change) {
            // Read while the change is under way, because newColor is replaced when the next one
            // begins.
            const Rgba8 target = fader->newColor;
            EXPECT_NE(std::find(fader->colours.begin(), fader->colours.end(), target), fader->colours.end());
            const int frames = framesUntil([&] { return !fader->colourChanging; });
            // The allowed 0.05 s is three frames. It covers the frame that started the change,
            // which ran before the counting began.
            EXPECT_NEAR(frames * HeadlessDriver::kFrameSeconds, 8, 0.05) << "a change takes 8 s";
            EXPECT_EQ(shown(), target);
            driver.runFrames(1);  // the next change begins
            EXPECT_TRUE(fader->colourChanging);
        }
    }
}

TEST_F(ColourEffects, AFaderThatPicksTheColourItShowsHoldsItFor8Seconds) {
    ColourFader* fader = nullptr;
    Image* image = nullptr;
    enter([&](Scene& s) {
        SceneObject& o = s.createObject("Pentagon");
        image = &o.addComponent<Image>();
        fader = &o.addComponent<ColourFader>();
    });
    // The first change has to end before the palette is overwritten, so that the colour shown is
    // settled and the next pick comes from the new entries.
    framesUntil([&] { return !fader->colourChanging; });
    const Rgba8 held = Rgba8::From(image->color);
    fader->colours.fill(held);  // every pick is now the colour it shows
    driver.runFrames(1);
    ASSERT_TRUE(fader->colourChanging);
    // Seven seconds stay short of the eight a change takes. A fader that finished as soon as it
    // reached its target would clear the flag early and fail here.
    for (int second = 0; second < 7; ++second) {
        driver.runSeconds(1);
        EXPECT_EQ(Rgba8::From(image->color), held);
        EXPECT_TRUE(fader->colourChanging);
    }
}

TEST_F(ColourEffects, ALightsGlowShowsItsColourFurtherFromWhiteAndFadesWithIt) {
    Light2D* light = nullptr;
    SpriteRenderer* glass = nullptr;
    SpriteRenderer* pool = nullptr;
    enter([&](Scene& s) {
        SceneObject& o = s.createObject("Lantern");
        light = &o.addComponent<Light2D>();
        auto& glow = o.addComponent<LightGlow>();
        glow.alphaAtFullIntensity = 1.5f;
        glow.saturation = 2;
        glass = &s.createObject("Glass", &o).addComponent<SpriteRenderer>();
        pool = &s.createObject("Pool", &o).addComponent<SpriteRenderer>();
        pool->color = {1, 1, 1, 0.5f};
    });
    struct Case {
        Rgba colour;
        float intensity;
        bool enabled;
        Rgba glassShows;
        float poolAlpha;
    };
    // Each channel moves to 1 - (1 - c) x 2, so 0.8 becomes 0.6, and 0.2 would give -0.6 and is
    // held at 0. Alpha is the sprite's own alpha x intensity x 1.5: glass gets 1 x 0.64 x 1.5 =
    // 0.96 and pool half of that. The cap at 1 comes after the sprite's own alpha, hence 0.75 for
    // pool in the second case and not 0.5. A disabled light gives alpha 0 but still passes on its
    // colour.
    const Case cases[] = {
        {{0.8f, 0.9f, 1}, 0.64f, true, {0.6f, 0.8f, 1, 0.96f}, 0.48f},
        {{0.2f, 1, 1}, 1, true, {0, 1, 1, 1}, 0.75f},  // at most opaque, no channel below 0
        {{0.8f, 0.9f, 1}, 0.64f, false, {0.6f, 0.8f, 1, 0}, 0},
    };
    // The cases run on the same sprites, so the alpha from one must not feed the next: pool at
    // 0.48 x 1.5 would be 0.72, not 0.75.
    for (const Case& c : cases) {
        light->color = c.colour;
        light->intensity = c.intensity;
        light->setEnabled(c.enabled);
        driver.runFrames(1);
        EXPECT_NEAR(glass->color.r, c.glassShows.r, 1e-5);
        EXPECT_NEAR(glass->color.g, c.glassShows.g, 1e-5);
        EXPECT_NEAR(glass->color.b, c.glassShows.b, 1e-5);
        EXPECT_NEAR(glass->color.a, c.glassShows.a, 1e-5);
        EXPECT_NEAR(pool->color.a, c.poolAlpha, 1e-5);
    }
}

TEST_F(ColourEffects, ASpriteSwingsBetweenItsTwoColoursEvery2Seconds) {
    SpriteRenderer* sprite = nullptr;
    const Rgba from{1, 1, 1, 1}, to{0.6f, 0.8f, 1, 0.5f};
    enter([&](Scene& s) {
        SceneObject& o = s.createObject("Glow");
        sprite = &o.addComponent<SpriteRenderer>();
        auto& change = o.addComponent<ChangeColour>();
        change.originalColor = from;
        change.newColor = to;
    });
    // Blue is left out because it is 1 in both colours. The tolerance of 0.02 leaves room for the
    // extra frame that enter has run.
    const auto near = [](Rgba a, Rgba b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.a - b.a) < 0.02f;
    };
    // One way takes 2 s, so the checks at 1, 2, 3 and 4 s meet the middle, the far colour, the
    // middle again and the start.
    driver.runSeconds(1);
    EXPECT_TRUE(near(sprite->color, Lerp(from, to, 0.5f)));
    driver.runSeconds(1);
    EXPECT_TRUE(near(sprite->color, to));
    driver.runSeconds(1);
    EXPECT_TRUE(near(sprite->color, Lerp(from, to, 0.5f)));
    driver.runSeconds(1);
    EXPECT_TRUE(near(sprite->color, from));
}

TEST_F(ColourEffects, AStoppedPulseKeepsSpinningAndResumesAboutTheScaleItHasThen) {
    Pulse* pulse = nullptr;
    enter([&](Scene& s) {
        SceneObject& o = s.createObject("Star");
        o.setLocalScale({2, 2, 1});
        pulse = &o.addComponent<Pulse>();
        pulse->amplitude = 10;
        pulse->frequency = 3;
        pulse->phaseShift = 0.5f;
        pulse->rotationSpeed = 20;
    });
    SceneObject& star = pulse->object();
    // Reads the clock when called, so it must be evaluated after the frames it describes. An
    // amplitude of 10 is divided by 100 and swings the scale by 0.1 either way.
    const auto expected = [&](float around) {
        return around + 10 * std::cos(Time::time() * 3 + 0.5f) / 100;
    };
    driver.runFrames(5);
    EXPECT_NEAR(star.localScale().x, expected(2), 1e-5);
    EXPECT_NEAR(star.localScale().y, expected(2), 1e-5);
    pulse->stopPulsing = true;
    // Set while the pulse is stopped. This becomes the new centre on resuming, so the last check
    // expects a swing about 0.5 rather than the original 2.
    star.setLocalScale({0.5f, 0.5f, 1});
    driver.runFrames(5);
    EXPECT_EQ(star.localScale().x, 0.5f) << "someone else scales it now";
    // Only a few frames have passed, so the angle is far below a full turn and needs no wrapping.
    EXPECT_NEAR(star.localEulerAngles().z, Time::time() * 20, 1e-3) << "it still spins";
    pulse->stopPulsing = false;
    driver.runFrames(3);
    EXPECT_NEAR(star.localScale().x, expected(0.5f), 1e-5);
}

TEST_F(ColourEffects, OneStrengthCalmsEveryPulseAndBreath) {
    Pulse* pulse = nullptr;
    SceneObject* button = nullptr;
    enter([&](Scene& s) {
        SceneObject& o = s.createObject("Star");
        pulse = &o.addComponent<Pulse>();
        pulse->amplitude = 10;
        pulse->frequency = 1;
        button = &s.createObject("PlayButton");
        button->addComponent<PeriodicScale>();
    });
    driver.runSeconds(1);
    EXPECT_NEAR(button->localScale().x, 1 + std::sin(Time::time()) / 30, 1e-5);
    EXPECT_NEAR(pulse->object().localScale().x, 1 + 10 * std::cos(Time::time()) / 100, 1e-5);
    // The static strength scales the swing and not the base scale of 1: the pulse's reach drops
    // from 0.1 to 0.025 and the button's from 1/30 to 1/120. One frame is enough for both to
    // follow.
    Pulse::strength = 0.25f;
    driver.runFrames(1);
    EXPECT_NEAR(button->localScale().x, 1 + 0.25f * std::sin(Time::time()) / 30, 1e-5);
    EXPECT_NEAR(pulse->object().localScale().x, 1 + 0.25f * 10 * std::cos(Time::time()) / 100, 1e-5);
}

} // namespace
} // namespace tavi
