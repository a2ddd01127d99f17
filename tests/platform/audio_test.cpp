// Clips and the WAV reader, sources on the null device, the listener, and
// the real device when this machine has one.

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/audio/openal_device.hpp"
#include "platform/headless_driver.hpp"
#include "platform/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavi {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// ---- WAV bytes made here -------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v, low byte first, and drops the rest: 0x1234 becomes 0x34, 0x12. The
// wide parameter lets put32 hand over halves of a 32-bit value without a cast.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A chunk padded to an even length; declared overrides the size written.
Bytes chunk(std::string_view id, const Bytes& body, std::optional<std::uint32_t> declared = {}) {
    Bytes b(id.begin(), id.end());
    // The size field counts the body alone, not the eight header bytes or the pad. A three-byte
    // LIST body is declared as 3 though four bytes follow.
    put32(b, declared.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets, so a reader has to step over this uncounted byte to find
    // the next chunk.
    if (body.size() % 2) b.push_back(0);
    return b;
}

// blockAlign 0: the one that fits channels and bits.
Bytes fmt(std::uint16_t channels = 1, std::uint32_t rate = 8000, std::uint16_t bits = 16,
          std::uint16_t formatTag = 1, std::uint16_t blockAlign = 0) {
    // Bytes per frame: mono 16-bit gives 1 * 16 / 8 = 2, stereo 16-bit gives 4.
    const std::uint16_t align = blockAlign ? blockAlign : channels * bits / 8;
    Bytes b;
    put16(b, formatTag);
    put16(b, channels);
    put32(b, rate);
    // The byte rate follows the frame size actually written, so a test that passes a false
    // blockAlign gets a header whose two fields still agree. With fmt(2, 8000, 16, 1, 2) it is
    // 16000, while real stereo frames would need 32000.
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return chunk("fmt ", b);
}

// Takes a count of bytes, not frames: data(1600) holds 800 mono 16-bit frames but 400 stereo ones.
Bytes data(std::size_t bytes) {
    return chunk("data", Bytes(bytes, 0x40));
}

// The RIFF size covers the magic and the chunks, not the eight bytes before them. Passing declared
// changes just that field and leaves the contents whole.
Bytes riff(const std::vector<Bytes>& chunks, std::string_view magic = "WAVE",
           std::optional<std::uint32_t> declared = {}) {
    Bytes body(magic.begin(), magic.end());
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, declared.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Works on a copy, so the caller's bytes stay complete. The subtraction is unsigned, so drop must
// not exceed the size. Size fields are left as they were, which is what makes the result
// inconsistent.
Bytes cut(Bytes b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

// ---- the reader --------------------------------------------------------------

TEST(AudioClipWav, ReadsWellFormedFiles) {
    // Expected frames are data bytes divided by channels times bytes per sample, and seconds are
    // frames divided by rate: 441 * 4 stereo bytes make 441 frames, or 0.01 s at 44100.
    struct Case {
        const char* what;
        Bytes bytes;
        int channels;
        int rate;
        std::size_t frames;
        float seconds;
    };
    // In the LIST case the reader must skip a padded three-byte chunk and then remember where data
    // lies until fmt tells it how to count: 16 bytes become 8 frames. The streamed case declares
    // 0xffffffff as the RIFF size, which must not count as a truncated file.
    const Case cases[] = {
        {"mono 16-bit", riff({fmt(), data(1600)}), 1, 8000, 800, 0.1f},
        {"stereo 16-bit", riff({fmt(2, 44100), data(441 * 4)}), 2, 44100, 441, 0.01f},
        {"mono 8-bit", riff({fmt(1, 8000, 8), data(1000)}), 1, 8000, 1000, 0.125f},
        {"odd chunk before fmt, data before fmt",
         riff({chunk("LIST", Bytes(3, 'x')), data(16), fmt()}), 1, 8000, 8, 0.001f},
        {"streamed RIFF size", riff({fmt(), data(80)}, "WAVE", 0xffffffff), 1, 8000, 40, 0.005f},
        {"junk past the RIFF size",
         [] {
             // The RIFF size is fixed before the junk is appended, so these five bytes lie outside
             // it. They are too few for an eight-byte chunk header, so a reader that walked on to
             // the end of the bytes would stumble over them.
             Bytes b = riff({fmt(), data(80)});
             b.insert(b.end(), {'J', 'U', 'N', 'K', 0xff});
             return b;
         }(),
         1, 8000, 40, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClipRef clip = AudioClip::fromWav(c.bytes, "note");
        EXPECT_EQ(clip->name(), "note");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->frameCount(), c.frames);
        // The vector holds the samples of all channels, so stereo has two entries per frame: 882
        // for the 441 frames above.
        EXPECT_EQ(clip->samples().size(), c.frames * static_cast<std::size_t>(c.channels));
        EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    }
}

TEST(AudioClipWav, DecodesSampleValues) {
    // Little-endian signed 16-bit; unsigned 8-bit centred on 128.
    const Bytes wide = riff({fmt(), chunk("data", {0x01, 0x80, 0xff, 0x7f, 0x00, 0x00})});
    // Bytes 01 80 form 0x8001, which is -32767 as a signed value, and ff 7f form 0x7fff, or 32767.
    // Swapped bytes would give 384 for the first.
    EXPECT_THAT(AudioClip::fromWav(wide, "w")->samples(), ElementsAre(-32767, 32767, 0));
    const Bytes narrow = riff({fmt(1, 8000, 8), chunk("data", {0, 128, 255})});
    // Eight-bit values become (v - 128) * 256, so 0 gives -32768 and 255 gives 127 * 256 = 32512,
    // a little short of the 16-bit maximum.
    EXPECT_THAT(AudioClip::fromWav(narrow, "n")->samples(), ElementsAre(-32768, 0, 32512));
}

TEST(AudioClipWav, RefusesMalformedFilesNamingThem) {
    const Bytes good = riff({fmt(), data(64)});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // Each case breaks one thing. Cutting 10 bytes leaves 54 of the 64 declared. The size
    // 0xfffffff0 is so near the 32-bit limit that adding an offset in 32 bits could wrap and seem
    // to fit. Dropping 4 bytes after an empty data chunk leaves half of its 8-byte header. Six
    // bytes are one and a half stereo frames, and a 14-byte fmt lacks the last of the 16 bytes
    // that fmt() writes.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"wrong magic", riff({fmt(), data(64)}, "AVI "), "not a RIFF/WAVE file"},
        {"big-endian RIFX",
         [&] {
             Bytes b = good;
             b[3] = 'X';
             return b;
         }(),
         "not a RIFF/WAVE file"},
        {"data cut short", cut(good, 10), "chunk 'data' declares 64 bytes but only 54 remain"},
        {"chunk size past the end", riff({fmt(), chunk("data", Bytes(8), 0xfffffff0)}),
         "chunk 'data' declares 4294967280 bytes"},
        {"file ends inside a chunk header", cut(riff({fmt(), data(64), data(0)}), 4),
         "truncated chunk header"},
        {"half a frame of data", riff({fmt(2), data(6)}), "truncated data"},
        {"float samples", riff({fmt(1, 8000, 32, 3), data(64)}), "unsupported format tag 3"},
        {"24-bit samples", riff({fmt(1, 8000, 24), data(60)}), "unsupported format: 24-bit"},
        {"six channels", riff({fmt(6), data(60)}), "unsupported format: 6 channels"},
        {"no sample rate", riff({fmt(1, 0), data(64)}), "unsupported sample rate 0"},
        {"frame size that lies", riff({fmt(2, 8000, 16, 1, 2), data(64)}), "bytes per frame"},
        {"fmt too short", riff({chunk("fmt ", Bytes(14)), data(64)}), "too short"},
        {"no fmt", riff({data(64)}), "no fmt chunk"},
        {"no data", riff({fmt()}), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A try block instead of EXPECT_THROW, because the text matters: it must start with the
        // name given to fromWav and tell the cause. ADD_FAILURE does not throw, so the remaining
        // cases still run.
        try {
            AudioClip::fromWav(c.bytes, "harp_C2.wav");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith("harp_C2.wav: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// The reader must stay inside the bytes wherever a file is cut (the
// sanitizers see any read past them).
TEST(AudioClipWav, RefusesEveryCutOfAFile) {
    // The file is 12 + 14 + 24 + 48 = 98 bytes. The data body is even, so no pad byte ends the
    // file and even the last cut loses part of a sample. Cuts between chunks count too: at 50
    // bytes the LIST and fmt chunks are complete, but there is no data.
    const Bytes whole = riff({chunk("LIST", Bytes(5, 'x')), fmt(2), data(40)});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(AudioClip::fromWav(part, "cut"), std::runtime_error);
    }
    // Shows that the refusals come from the cuts and not from the file itself: 40 bytes at 4 per
    // stereo frame are 10 frames.
    EXPECT_EQ(AudioClip::fromWav(whole, "whole")->frameCount(), 10u);
}

TEST(AudioClipWav, LoadsFilesByPath) {
    // The process id keeps test processes that run side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("tavi-audio-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const auto write = [&](const char* name, const Bytes& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the returned path is read.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    // A loaded clip is named after the file without directory or extension, while the errors
    // checked below carry the full path.
    EXPECT_EQ(AudioClip::loadWav(write("portal_hum.wav", riff({fmt(), data(8)})))->name(),
              "portal_hum");
    // The data chunk still declares 8 bytes but 6 remain, so this file opens and then fails in the
    // reader, unlike the missing one. Both must report in the same form.
    const fs::path broken = write("broken.wav", cut(riff({fmt(), data(8)}), 2));
    const fs::path missing = dir / "missing.wav";
    for (const fs::path& path : {broken, missing}) {
        SCOPED_TRACE(path);
        try {
            AudioClip::loadWav(path);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith(path.string() + ": "));
        }
    }
    fs::remove_all(dir);
}

// A clip from a file keeps only where its samples lie and reads them when a
// device asks: the same samples as the bytes in memory give, and an error
// naming the file once they are no longer there.
TEST(AudioClipWav, ReadsAFilesSamplesWhenAsked) {
    const fs::path dir = fs::temp_directory_path() / ("tavi-audio-lazy-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "note.wav";
    // Replaces the one file and closes it before returning. The test also uses this to shorten the
    // file underneath a clip that was already loaded from it.
    const auto write = [&](const Bytes& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    // Because 37 is odd, the values do not repeat within 256 bytes: 11, 48, 85 and so on. A read
    // from a wrong offset would therefore show up, which the constant fill of data() would hide.
    const auto ramp = [](std::size_t bytes) {
        Bytes b(bytes);
        for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
        return chunk("data", b);
    };
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"mono 16-bit", riff({fmt(), ramp(64)})},
        {"stereo 16-bit after an odd chunk", riff({chunk("LIST", Bytes(3, 'x')), fmt(2, 22050), ramp(80)})},
        {"mono 8-bit, data before fmt", riff({ramp(33), fmt(1, 8000, 8)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const AudioClipRef inMemory = AudioClip::fromWav(c.bytes, "note");
        const AudioClipRef fromFile = AudioClip::loadWav(path);
        EXPECT_EQ(fromFile->frameCount(), inMemory->frameCount());
        EXPECT_EQ(fromFile->channels(), inMemory->channels());
        EXPECT_FLOAT_EQ(fromFile->length(), inMemory->length());
        // The file is still whole here, so its samples must match those decoded from memory,
        // including the 8-bit conversion and the data chunk that comes before fmt.
        EXPECT_EQ(fromFile->samples(), inMemory->samples());
        // Shorter than any data chunk's start here.
        write(Bytes(c.bytes.begin(), c.bytes.begin() + 20));
        // The same clip already gave its samples once, so an error now proves that they were not
        // kept after that read. It comes from samples() itself, long after loadWav succeeded.
        try {
            (void)fromFile->samples();
            ADD_FAILURE() << "read samples the file no longer holds";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith(path.string() + ": "));
        }
        // With the file gone altogether, asking again must still throw; the earlier failure may
        // not leave an empty result behind.
        fs::remove(path);
        EXPECT_THROW((void)fromFile->samples(), std::runtime_error);
    }
    fs::remove_all(dir);
}

// ---- sources on the null device ----------------------------------------------

AudioClipRef silence(float seconds, const char* name = "clip") {
    // At 1000 frames a second one frame lasts a millisecond, so half a second is 500 zero samples.
    // The cast drops any fraction of a frame.
    constexpr int kRate = 1000;
    return std::make_shared<const AudioClip>(
        name, 1, kRate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate)));
}

// One object "Speaker" under "Room", carrying a source with a half-second clip.
class AudioSourceTest : public ::testing::Test {
public:
    // The device is handed over to Audio, so a plain pointer is kept for looking at its voices. As
    // a member, driver already exists when this body runs.
    AudioSourceTest() {
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        Audio::setDevice(std::move(null));
        // The builder runs when the scene is entered, not here, and reads halfSecond and
        // playOnAwake at that moment. A test must therefore set playOnAwake before enter().
        // Entering again builds a new speaker and points source at it.
        driver.engine().registerScene(0, [this](Scene& s) {
            auto& speaker = s.createObject("Speaker", &s.createObject("Room"));
            source = &speaker.addComponent<AudioSource>();
            source->setClip(halfSecond);
            source->setPlayOnAwake(playOnAwake);
        });
    }
    // Runs before the members are destroyed, so the device is taken away while the driver and its
    // scene still exist.
    ~AudioSourceTest() override { Audio::setDevice(nullptr); }

    void enter() {
        driver.engine().enterScene(0);
        driver.runFrames(1);
    }
    // Goes through source, so it may be called only after enter() and until the object is
    // destroyed.
    SceneObject& speaker() { return source->object(); }

    HeadlessDriver driver;
    NullAudioDevice* device = nullptr;
    AudioSource* source = nullptr;
    AudioClipRef halfSecond = silence(0.5f, "half");
    bool playOnAwake = false;
};

TEST_F(AudioSourceTest, StopsByItselfAfterLengthOverPitch) {
    enter();
    // The clip lasts 0.5 s, 0.25 s and 1 s at these pitches. Checking 0.05 s before and after each
    // end leaves room for whole frames.
    for (const float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        const double lasts = 0.5 / pitch;
        source->setPitch(pitch);
        source->play();
        driver.runSeconds(lasts - 0.05);
        EXPECT_TRUE(source->isPlaying());
        driver.runSeconds(0.1);
        EXPECT_FALSE(source->isPlaying());
        // A finished clip reports position 0, not its length.
        EXPECT_EQ(source->time(), 0);
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingSpeedsUpTheRest) {
    enter();
    source->setClip(silence(1));
    source->play();
    driver.runSeconds(0.5);
    EXPECT_NEAR(source->time(), 0.5, 0.02);
    // time() is the position in the clip, not the time elapsed. After 0.5 s at pitch 1, each 0.1 s
    // at pitch 2 adds 0.2: the position reaches 0.7, then 0.9, and the third step passes the end
    // at 1.
    source->setPitch(2);
    driver.runSeconds(0.1);
    EXPECT_NEAR(source->time(), 0.7, 0.02);
    driver.runSeconds(0.1);
    EXPECT_TRUE(source->isPlaying());
    driver.runSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    enter();
    source->setLoop(true);
    source->play();
    // Three passes of 0.5 s and 0.1 s of the fourth, so the position must have wrapped to 0.1.
    driver.runSeconds(1.6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 0.02);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(device->playingGains(), IsEmpty());
}

TEST_F(AudioSourceTest, LoopLetGoFinishesItsPass) {
    enter();
    source->setLoop(true);
    source->play();
    driver.runSeconds(0.8);
    // The second pass is 0.3 s in. Clearing the loop must not stop it at once, though 0.8 s is
    // already more than the clip's length; it runs on to 1.0 s, between the checks at 0.95 and
    // 1.05.
    source->setLoop(false);
    driver.runSeconds(0.15);
    EXPECT_TRUE(source->isPlaying());
    driver.runSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    enter();
    source->play();
    driver.runSeconds(0.3);
    // Counted from the first play the clip would be over at 0.5 s, yet it still sounds at 0.7 s
    // because this call began it again. The single gain at the end shows that the first voice was
    // replaced, not joined by a second.
    source->play();
    EXPECT_EQ(source->time(), 0);
    driver.runSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_THAT(device->playingGains(), ElementsAre(1));
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    enter();
    source->play();
    // Setting the clip it already has changes nothing, so playback goes on.
    source->setClip(halfSecond);
    EXPECT_TRUE(source->isPlaying());
    source->setClip(silence(2));
    EXPECT_FALSE(source->isPlaying());
    source->setClip(nullptr);
    // Without a clip, play() does nothing and does not throw.
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopsWhenNoLongerLive) {
    struct Way {
        const char* what;
        std::function<void(AudioSourceTest&)> leave;
        bool sourceGone = false;
    };
    const Way ways[] = {
        {"object deactivated", [](AudioSourceTest& t) { t.speaker().setActive(false); }},
        {"parent deactivated", [](AudioSourceTest& t) { t.speaker().parent()->setActive(false); }},
        {"component disabled", [](AudioSourceTest& t) { t.source->setEnabled(false); }},
        {"object destroyed",
         [](AudioSourceTest& t) {
             // Destruction waits for the end of a frame, so one must run before the voices are
             // gone.
             t.speaker().destroy();
             t.driver.runFrames(1);
         },
         true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Entering anew gives each way a fresh, live speaker, whatever the previous way did to the
        // old one.
        enter();
        source->setLoop(true);
        source->play();
        // The loop and the five-second clip could not have ended by themselves, so silence
        // afterwards comes from the way of leaving.
        source->playOneShot(silence(5));
        way.leave(*this);
        EXPECT_THAT(device->playingGains(), IsEmpty());
        // The destroyed object took its source along, and the pointer must not be used any more.
        if (way.sourceGone) continue;
        EXPECT_FALSE(source->isPlaying());
        // Nothing may start while it cannot be stopped again.
        source->play();
        source->playOneShot(halfSecond);
        EXPECT_THAT(device->playingGains(), IsEmpty());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItBecomesLive) {
    playOnAwake = true;
    enter();
    EXPECT_TRUE(source->isPlaying());
    driver.runSeconds(0.3);
    speaker().setActive(false);
    speaker().setActive(true);
    // The position was about 0.3 before the object was switched off, so a value near 0 means a new
    // start, not a resumed one.
    EXPECT_LT(source->time(), 0.01);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipWithoutReplacingIt) {
    enter();
    source->setVolume(0.8f);
    source->play();
    source->playOneShot(silence(1, "pop"), 0.5f);
    source->playOneShot(silence(0.2f, "pop"));
    EXPECT_EQ(source->clip(), halfSecond);
    // Gains come in the order the voices started: the clip at 0.8, the first shot at 0.8 * 0.5 =
    // 0.4, and the second at 0.8 because its own scale defaults to 1.
    EXPECT_THAT(device->playingGains(), ElementsAre(FloatEq(0.8f), FloatEq(0.4f), FloatEq(0.8f)));
    // Heard at once by every voice of the source.
    source->setVolume(0.5f);
    EXPECT_THAT(device->playingGains(), ElementsAre(FloatEq(0.5f), FloatEq(0.25f), FloatEq(0.5f)));
    // By now the half-second clip and the 0.2 s shot are over, leaving the one-second shot at 0.5
    // * 0.5 = 0.25. That shot alone keeps isPlaying() true, while time() speaks for the clip and
    // is back at 0.
    driver.runSeconds(0.6);
    EXPECT_THAT(device->playingGains(), ElementsAre(FloatEq(0.25f)));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(device->playingGains(), IsEmpty());
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverySound) {
    enter();
    source->setVolume(0.5f);
    source->play();
    AudioListener::setVolume(0.2f);
    // The source's 0.5 times the listener's 0.2 gives 0.1, applied to a voice that was already
    // playing.
    EXPECT_THAT(device->playingGains(), ElementsAre(FloatEq(0.1f)));
    AudioListener::setVolume(0);
    source->playOneShot(halfSecond);
    EXPECT_THAT(device->playingGains(), ElementsAre(0, 0));
    // Muted sounds still play, so they are heard from where they are when unmuted.
    EXPECT_TRUE(source->isPlaying());

    // A device that takes over hears with the same ears.
    auto next = std::make_unique<NullAudioDevice>();
    NullAudioDevice& nextDevice = *next;
    Audio::setDevice(std::move(next));
    source->play();
    EXPECT_THAT(nextDevice.playingGains(), ElementsAre(0));
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
    enter();
    struct Case {
        float volume;
        float pitch;
        float volumeKept;
        float pitchKept;
    };
    // Volume is held between 0 and 1. Pitch has a lower bound, which a zero or negative value is
    // raised to: a clip lasts its length divided by pitch, so at zero it would never end. A pitch
    // of 3 is kept as it is.
    for (const Case& c : {Case{2, 0, 1, AudioSource::kMinPitch},
                          Case{-1, -3, 0, AudioSource::kMinPitch}, Case{0.3f, 3, 0.3f, 3}}) {
        source->setVolume(c.volume);
        source->setPitch(c.pitch);
        EXPECT_EQ(source->volume(), c.volumeKept);
        EXPECT_EQ(source->pitch(), c.pitchKept);
    }
    AudioListener::setVolume(4);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST(AudioListener, ANewEngineHearsAtFullVolume) {
    AudioListener::setVolume(0);
    // The listener's volume belongs to no object, so it outlives a test. Creating an engine
    // restores it; otherwise the mute above would carry over into whatever runs next.
    HeadlessDriver fresh;
    EXPECT_EQ(AudioListener::volume(), 1);
}

// ---- devices -------------------------------------------------------------------

TEST(AudioDevice, OpensSilentlyWhenItMust) {
    std::vector<std::string> lines;
    // The sink is global and refers to the local lines, so the previous one must be put back
    // before this function ends. Each line is copied, because the view need not outlast the call.
    Log::Sink previous =
        Log::setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    const auto headless = AudioDevice::open(true);
    const auto windowed = AudioDevice::open(false);
    Log::setSink(std::move(previous));

    EXPECT_NE(dynamic_cast<NullAudioDevice*>(headless.get()), nullptr);
    // The windowed result depends on the machine. Falling back must log one line and a real device
    // none. Both devices share the log, so either count also shows that the headless one said
    // nothing.
    if (dynamic_cast<NullAudioDevice*>(windowed.get()))
        EXPECT_THAT(lines, ElementsAre(HasSubstr("no sound device")));
    else
        EXPECT_THAT(lines, IsEmpty());
}

// Runs where OpenAL can open an output; without a sound card
// ALSOFT_DRIVERS=null gives it a silent one.
TEST(AudioOpenAl, PlaysThroughASource) {
    std::unique_ptr<AudioDevice> openAl = OpenAlDevice::open();
    if (!openAl) GTEST_SKIP() << "no OpenAL output here";
    Audio::setDevice(std::move(openAl));
    {
        // The inner block ends the driver and its scene while the OpenAL device is still
        // installed; the device is removed afterwards.
        HeadlessDriver driver;
        AudioSource* source = nullptr;
        driver.engine().registerScene(
            0, [&](Scene& s) { source = &s.createObject("A").addComponent<AudioSource>(); });
        driver.engine().enterScene(0);
        source->setClip(silence(0.05f));
        const auto playsUntilItEnds = [&] {
            source->play();
            EXPECT_TRUE(source->isPlaying());
            // No frames are driven here, so the sound has to end in real time. The three-second
            // limit turns a device that never finishes into a failed check instead of a hang.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (source->isPlaying() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_FALSE(source->isPlaying());
        };
        playsUntilItEnds();
        // Again on the pooled source, after its clip's buffer was dropped.
        source->setClip(silence(0.05f, "other"));
        playsUntilItEnds();

        // At pitch 1.5 a pass of the 0.05 s clip takes about 0.033 s, so the 100 ms sleep spans
        // about three passes and the position must still be below 0.05.
        source->setLoop(true);
        source->setPitch(1.5f);
        source->play();
        // This shot lasts far longer than the sleep, so stop() has to end it as well as the loop
        // before isPlaying() can be false.
        source->playOneShot(silence(1, "shot"));
        AudioListener::setVolume(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(source->isPlaying());
        EXPECT_LT(source->time(), 0.05f);
        source->stop();
        EXPECT_FALSE(source->isPlaying());
    }
    Audio::setDevice(nullptr);
}

} // namespace
} // namespace tavi
