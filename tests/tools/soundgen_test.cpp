/*
 * Renders sound definitions, given as text or read from the game's definition files, and checks
 * the resulting samples by measurement rather than against stored recordings. Small helpers turn a
 * sample vector into a length, peak, loudness, pitch or loop seam, and the tests compare those
 * with expected values. Further tests cover the note-name table, the wording of errors for bad
 * definitions and the byte layout of the WAV output. The tests share no mutable state, so their
 * order does not matter.
 */
#include "soundgen/note_names.hpp"
#include "soundgen/synth.hpp"
#include "soundgen/wav_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {
namespace {

using Samples = std::vector<std::int16_t>;

// The name "test.txt" is only a label for error messages; no such file is opened.
Samples renderText(std::string_view text) { return render(Definition::parse(text, "test.txt")); }

// Takes the name without its extension; the directory comes from the TAVI_SOUND_DEFINITIONS macro,
// which the build must define.
Samples renderFile(std::string_view name) {
    return render(Definition::load(std::filesystem::path(TAVI_SOUND_DEFINITIONS) / (std::string(name) + ".txt")));
}

double seconds(const Samples& s) { return static_cast<double>(s.size()) / kSampleRate; }

// Widening to int before taking the magnitude lets -32768 count as 32768, which a 16-bit value
// cannot hold.
int peak(const Samples& s) {
    int out = 0;
    for (const std::int16_t v : s) out = std::max(out, std::abs(static_cast<int>(v)));
    return out;
}

// Needs at least one sample: an empty vector gives 0 / 0, a NaN that fails any greater-than check
// made on it.
double rms(const Samples& s) {
    double sum = 0.0;
    for (const std::int16_t v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// The signed distance between two frequencies, with 100 cents to a semitone and 1200 to an octave:
// 441 Hz against 440 Hz is about +3.9.
double cents(double measured, double expected) { return 1200.0 * std::log2(measured / expected); }

// The fundamental in Hz: the first strong peak of the normalised
// autocorrelation, refined by a parabola through its neighbours.
double pitchOf(const Samples& s, std::size_t from = 2205, std::size_t window = 4096) {
    // These lags limit the search to pitches between 100 and 2000 Hz; at 44100 samples per second
    // they are 22 and 441.
    const std::size_t shortest = kSampleRate / 2000;
    const std::size_t longest = kSampleRate / 100;
    // The largest index read below is from + window + longest, so the sound must be at least one
    // sample longer than that.
    EXPECT_LE(from + window + longest + 1, s.size());
    // One lag beyond each end of the search range is computed too, so that every candidate has two
    // neighbours to be compared with.
    std::vector<double> r(longest + 2, 0.0);
    for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = from; i < from + window; ++i) {
            const double x = s[i];
            const double y = s[i + lag];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        // Dividing by the energy of both windows keeps a decaying note from favouring short lags
        // merely because the later window is quieter.
        r[lag] = xy / std::sqrt(xx * yy);
    }
    // The extra lag at the end is left out, as it serves only as a neighbour.
    const double best = *std::max_element(r.begin() + static_cast<long>(shortest), r.end() - 1);
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        // A periodic sound matches itself at two or three periods almost as well as at one. Taking
        // the first peak within 90% of the best, instead of the best itself, avoids reporting a
        // note an octave or more too low.
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            // The offset of the parabola's top from the middle lag: neighbours 0.98 and 0.99
            // around 1.0 give 0.5 * -0.01 / -0.03, about +0.17. Whole lags are too coarse for the
            // 3-cent checks: 440 Hz has a period of 100.23 samples, and lag 100 alone would read
            // as 441 Hz, 3.9 cents sharp.
            const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
            return kSampleRate / (static_cast<double>(lag) + shift);
        }
    }
    ADD_FAILURE() << "no pitch found";
    return 0.0;
}

// How the last sample leads back into the first, against what the sound
// does anyway on either side of the seam (5 ms each). A jump larger than
// every nearby step is a click; a kink (second difference) larger than every
// nearby one is a break in the slope, too small to see as a jump.
struct Seam {
    double jump;
    double largestStep;
    double kink;
    double largestKink;
};

// Treats the first `length` samples as the loop, so a caller can also test a loop cut short. It
// must be at least kNear + 2, or the unsigned indices counted back from the end would wrap round.
Seam seamOf(const Samples& s, std::size_t length) {
    constexpr std::size_t kNear = kSampleRate / 200;
    // Wrapping the index makes the sample after the last one the first, so the same lambdas
    // measure across the seam and inside the sound.
    const auto at = [&](std::size_t i) { return static_cast<double>(s[i % length]); };
    const auto step = [&](std::size_t i) { return std::abs(at(i + 1) - at(i)); };
    const auto kink = [&](std::size_t i) { return std::abs(at(i + 2) - 2.0 * at(i + 1) + at(i)); };
    // One step crosses the seam, but two second differences do, since each spans three samples:
    // one starts at the last sample but one, the other at the last.
    Seam seam{step(length - 1), 0.0, std::max(kink(length - 2), kink(length - 1)), 0.0};
    for (std::size_t i = 0; i < kNear; ++i) {
        // Counting back starts at length - 2 for steps and length - 3 for kinks, the last ones
        // lying wholly inside the loop, so the seam is never compared with itself.
        seam.largestStep = std::max({seam.largestStep, step(i), step(length - 2 - i)});
        seam.largestKink = std::max({seam.largestKink, kink(i), kink(length - 3 - i)});
    }
    return seam;
}

// ---------------------------------------------------------------- voices

struct VoiceCase {
    const char* name;
    const char* text;
    double seconds;
    // In seconds. The looping organ and hum are allowed one period of their tone, 1 / 261.6 or 1 /
    // 55, so their length may differ from the one asked for by up to a cycle.
    double tolerance;
    bool loops;  // a loop may start and end anywhere; others start and end at rest
};

// The expected lengths follow from the text: three beeps with a period of 0.5 take 1.5 s, and the
// melody's two beats at 60 per minute plus 0.25 s of release take 2.25 s. The looping music is
// exactly its 4 beats, 2 s, with no ringing added at the end.
const VoiceCase kVoiceCases[] = {
    {"pluck", "voice pluck\nnote A2\nduration 1.5\n", 1.5, 1e-4, false},
    {"organ", "voice organ\nnote C2\nduration 1\n", 1.0, 1e-4, false},
    {"organ_loop", "voice organ\nnote C2\nduration 1\nloop yes\n", 1.0, 1.0 / 261.6, true},
    {"noise", "voice noise\nbursts 3\nduration 0.2\n", 0.2, 1e-4, false},
    {"pop", "voice pop\nfrom A1\nto A2\nduration 0.1\n", 0.1, 1e-4, false},
    {"click", "voice click\n", 0.08, 1e-4, false},
    {"hum", "voice hum\nduration 2\n", 2.0, 1e-4, false},
    {"hum_loop", "voice hum\nduration 2\nloop yes\n", 2.0, 1.0 / 55, true},
    {"beep", "voice beep\nlength 0.1\n", 0.1, 1e-4, false},
    {"beeps", "voice beep\ncount 3\nperiod 0.5\n", 1.5, 1e-4, false},
    // 4 beats at 120 per minute, then the pluck's 1 s of ringing.
    {"music", "voice music\ntempo 120\ntrack pluck\ndecay 1\nnotes C2 E2 G2 C3\ntrack pad\nrelease 0.5\nnotes C1+E1+G1:4\n",
     3.0, 1e-3, false},
    {"music_loop", "voice music\ntempo 120\nloop yes\ntrack pluck\ndecay 1\nnotes C2 E2 G2 C3\n", 2.0, 1e-4, true},
    {"melody_organ", "voice melody\ntempo 60\ntrack organ\nrelease 0.25\nnotes C2:1 -:1\n", 2.25, 1e-3, false},
};

class VoiceTest : public testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceTest, HasItsLengthAndLevel) {
    const VoiceCase& c = GetParam();
    const Samples s = renderText(c.text);
    EXPECT_NEAR(seconds(s), c.seconds, c.tolerance);
    // The peak is the default level, 0.8 of full scale: never clipped.
    EXPECT_NEAR(peak(s), 0.8 * 32767, 1.0);
    // The peak alone would pass for a single loud sample in silence; the mean level shows that
    // there is sound around it.
    EXPECT_GT(rms(s), 0.01 * 32767) << "nearly silent";
    if (!c.loops) {
        // At rest means below 1% of full scale, a magnitude of at most 327.
        EXPECT_LT(std::abs(s.front()), 0.01 * 32767) << "starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.01 * 32767) << "ends with a click";
    }
}

// Renders twice in one process, so state carried over from one render to the next, such as a
// random generator that is not restarted, would show up as a difference.
TEST_P(VoiceTest, RendersTheSameBytesEveryTime) {
    const Samples first = renderText(GetParam().text);
    EXPECT_EQ(encodeWav(first, kSampleRate), encodeWav(renderText(GetParam().text), kSampleRate));
}

INSTANTIATE_TEST_SUITE_P(Voices, VoiceTest, testing::ValuesIn(kVoiceCases),
                         [](const testing::TestParamInfo<VoiceCase>& info) { return std::string(info.param.name); });

// Spacing, tabs, blank lines and comments must leave the noise unchanged sample for sample, while
// adding or changing a seed must alter it.
TEST(SoundgenTest, NoiseFollowsTheDefinitionNotItsLayout) {
    const Samples plain = renderText("voice noise\nbursts 2\n");
    EXPECT_EQ(plain, renderText("# a step\nvoice   noise\n\nbursts\t2   # two\n"));
    EXPECT_NE(plain, renderText("voice noise\nbursts 2\nseed 1\n"));
    EXPECT_NE(renderText("voice noise\nbursts 2\nseed 1\n"), renderText("voice noise\nbursts 2\nseed 2\n"));
}

TEST(SoundgenTest, MusicPlaysNotesOnTheirBeats) {
    // Two beats of rest at 120 per minute: the note starts after one second.
    const Samples s = renderText("voice music\ntempo 120\ntrack pluck\nnotes -:2 A2:1\n");
    // The onset is the first sample above about 1% of full scale; the check allows 5 ms for the
    // pluck to reach it.
    const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return std::abs(v) > 300; });
    EXPECT_NEAR(static_cast<double>(first - s.begin()) / kSampleRate, 1.0, 0.005);
    // Skips the second of rest and then the same 2205 samples of attack that pitchOf skips by
    // default.
    EXPECT_NEAR(cents(pitchOf(s, 44100 + 2205), 440.0), 0.0, 3.0);
}

// The equality is exact, so a chord must mix just as separate tracks holding one note each do,
// with no level or phase of its own.
TEST(SoundgenTest, ChordPlaysEveryNote) {
    const Samples chord = renderText("voice music\ntrack pad\nnotes C1+G1:2\n");
    const Samples apart = renderText("voice music\ntrack pad\nnotes C1:2\ntrack pad\nnotes G1:2\n");
    EXPECT_EQ(chord, apart);
}

// ----------------------------------------------------------- game sounds

TEST(GameSoundsTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"organ_C2", "organ_D2s", "organ_F2", "organ_G2", "organ_A2s", "organ_C3", "portal_hum",
                             "menu_music"}) {
        SCOPED_TRACE(name);
        const Samples s = renderFile(name);
        const Seam seam = seamOf(s, s.size());
        EXPECT_LE(seam.jump, seam.largestStep);
        EXPECT_LE(seam.kink, seam.largestKink);
    }
    // The check would hear a loop cut a third of a period short.
    const Samples organ = renderFile("organ_C2");
    // A third of a C2 period is 44100 / 261.6 / 3, or 56 whole samples. Dropping them makes the
    // wave jump in mid-cycle, which proves that the limits used above can fail.
    const Seam cut = seamOf(organ, organ.size() - static_cast<std::size_t>(kSampleRate / 261.6 / 3));
    EXPECT_GT(cut.jump, cut.largestStep);
    EXPECT_GT(cut.kink, 2.0 * cut.largestKink);
}

// Measures the rendered files themselves, so a wrong note in a definition is caught as well as a
// wrong frequency in the synthesis.
TEST(GameSoundsTest, NotesSoundAtTheirPitch) {
    struct Case {
        const char* file;
        double hertz;
    };
    for (const Case c : {Case{"harp_H1", 246.9417}, Case{"harp_A2", 440.0}, Case{"harp_C3s", 554.3653},
                         Case{"organ_A2s", 466.1638}, Case{"organ_C2", 261.6256}}) {
        SCOPED_TRACE(c.file);
        EXPECT_NEAR(cents(pitchOf(renderFile(c.file)), c.hertz), 0.0, 3.0);
    }
}

// Checks each note against the one before it, 14 steps of 100 cents for 15 names, so a missing,
// repeated or misordered pitch fails at its own name.
TEST(GameSoundsTest, HarpSpansFifteenSemitones) {
    const std::array<const char*, 15> names{"H1", "C2", "C2s", "D2", "D2s", "E2", "F2", "F2s",
                                            "G2", "G2s", "A2", "A2s", "H2", "C3", "C3s"};
    double previous = 0.0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const double pitch = pitchOf(renderFile(std::string("harp_") + name));
        // The first note has no predecessor; 0.0 marks that, and it also keeps cents from dividing
        // by zero.
        if (previous > 0.0) {
            EXPECT_NEAR(cents(pitch, previous), 100.0, 3.0);
        }
        previous = pitch;
    }
}

// ----------------------------------------------------------- note names

TEST(NoteNamesTest, GameOctavesSoundTwoOctavesUp) {
    struct Case {
        const char* name;
        double hertz;
    };
    // H is the note a semitone below C, so H1 lies just under C2. A sharp may be written after the
    // octave or before it: C3s and Cs3 are the same note.
    for (const Case c : {Case{"H1", 246.9417}, Case{"C2", 261.6256}, Case{"A2", 440.0}, Case{"A2s", 466.1638},
                         Case{"C3s", 554.3653}, Case{"Cs3", 554.3653}, Case{"A0", 110.0}, Case{"C6", 4186.009}}) {
        SCOPED_TRACE(c.name);
        const auto f = noteFrequency(c.name);
        // Must be an ASSERT, as the next check dereferences the optional.
        ASSERT_TRUE(f.has_value());
        EXPECT_NEAR(*f, c.hertz, 1e-3);
    }
    // Rejected here are B, sharps of E and H, lower-case letters, doubled sharps, a missing
    // octave, octave 7 and a trailing character such as '#' or a space.
    for (const char* bad : {"", "C", "B2", "Es2", "H1s", "c2", "C2ss", "Cs2s", "C7", "A2#", "A2 "}) {
        EXPECT_FALSE(noteFrequency(bad).has_value()) << "'" << bad << "'";
    }
}

// ------------------------------------------------------------ bad input

struct BadCase {
    const char* text;
    int line;  // 0: the message names only the file
    // The name expected between single quotes in the message; for a misspelt key it is the
    // misspelling itself.
    const char* field;
};

const BadCase kBadCases[] = {
    {"note A2\n", 0, "voice"},
    {"voice pluck\n", 0, "note"},
    {"voice music\ntempo 90\n", 0, "track"},
    {"Voice pluck\n", 1, "Voice"},
    {"voice plack\n", 1, "voice"},
    {"voice pluck\nnote\n", 2, "note"},
    {"voice pluck\nnote X9\n", 2, "note"},
    {"voice pluck\nnote A2\nlevel loud\n", 3, "level"},
    {"voice pluck\nnote A2\ndecay 99\n", 3, "decay"},
    {"voice pluck\nnote A2\n\n# typo\nbrightnes 0.5\n", 5, "brightnes"},
    {"voice pluck\nnote A2\nnote C2\n", 3, "note"},
    {"voice pluck\nnote A2\ntrack pad\n", 3, "track"},
    {"voice organ\nnote C2\nloop maybe\n", 3, "loop"},
    {"voice organ\nnote C2\nharmonics 1 0.5 x\n", 3, "harmonics"},
    {"voice noise\nbursts 2.5\n", 2, "bursts"},
    {"voice beep\nlength 0.5\nperiod 0.4\ncount 3\n", 4, "count"},
    {"voice music\ntrack flute\nnotes C2\n", 2, "track"},
    {"voice music\ntrack pad\nlevel 0.5\n", 2, "track"},
    {"voice music\ntrack pad\nnotes C2:2 E2++G2\n", 3, "notes"},
    {"voice music\ntrack pad\nnotes C2:0\n", 3, "notes"},
    {"voice music\ntrack pad\nnotes C2:1:2\n", 3, "notes"},
    {"voice music\ntrack pad\nnotes C2\ntempo 90\n", 4, "tempo"},
};

class BadDefinitionTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadDefinitionTest, IsRejectedNamingFileLineAndField) {
    const BadCase& c = GetParam();
    try {
        // Both calls belong inside the try: parse itself rejects `Voice` and a `note` without a
        // value, while an unknown voice such as `plack` passes parse and has to be refused by
        // render.
        render(Definition::parse(c.text, "bad.txt"));
        FAIL() << "accepted";
    } catch (const DefinitionError& e) {
        const std::string message = e.what();
        // The colon and space matter: "bad.txt: " does not match a message starting "bad.txt:3: ",
        // so an unexpected line number fails the cases marked 0.
        const std::string where = c.line == 0 ? "bad.txt: " : "bad.txt:" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match only there, which makes this a starts-with
        // test.
        EXPECT_EQ(message.rfind(where, 0), 0u) << message;
        EXPECT_NE(message.find("'" + std::string(c.field) + "'"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, BadDefinitionTest, testing::ValuesIn(kBadCases));

TEST(SoundgenTest, UnreadableFileIsNamed) {
    try {
        Definition::load("/nonexistent/step_0.txt");
        FAIL() << "loaded";
    } catch (const DefinitionError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/step_0.txt"), std::string::npos);
    }
}

// ------------------------------------------------------------------ WAV

TEST(WavFileTest, HeaderDescribesMono16BitPcm) {
    // Three samples give 6 bytes of data after a 44-byte header. The negative one and the largest
    // one show the sign and byte order: -2 is stored as FE FF and 32767 as FF 7F.
    const std::vector<std::uint8_t> bytes = encodeWav(Samples{1, -2, 32767}, 44100);
    const auto u32 = [&](std::size_t at) {
        // WAV numbers are little-endian. The top byte is made unsigned before the shift, since a
        // value of 0x80 or more moved up 24 bits would not fit an int.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    const auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4); };
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 50 - 8 = 42.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);  // bytes per second
    EXPECT_EQ(u16(32), 2);  // bytes per frame
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end()),
              (std::vector<std::uint8_t>{0x01, 0x00, 0xFE, 0xFF, 0xFF, 0x7F}));
}

} // namespace
} // namespace soundgen
