// The puzzles whose answers are told by colour, drawn from the shipped scene
// files as the game draws them and seen as deuteranopes and protanopes see
// them: every two answers a player must tell apart still differ there, by
// colour or by shape. Each answer is cut out of the frame as the pixels that
// change when it is hidden.

#include "interaction/stone_interact.hpp"

#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/colour_vision.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavi {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Two answers whose mean colours lie this far apart (8-bit sRGB, straight
// line) read as different colours at a glance.
constexpr double kClearColourDistance = 40;
// Two answers whose light or dark patterns (the pixels on either side of
// the lightness that best splits the answer's own in two), laid over each
// other centre on centre, differ in this share of the pixels either pattern
// covers read as different shapes.
constexpr double kClearPatternShare = 0.1;

const ColourVision kVisions[] = {ColourVision::Deuteranopia, ColourVision::Protanopia};

const char* visionName(ColourVision v) {
    return v == ColourVision::Deuteranopia ? "deuteranopia" : v == ColourVision::Protanopia ? "protanopia" : "normal";
}

// An answer as drawn: its pixels' colours inside its bounding box, with
// which of them it covers.
struct Footprint {
    std::string name;
    int width = 0, height = 0;
    std::vector<bool> covered;
    std::vector<std::uint8_t> rgb;
};

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

// An answer as seen with one vision: its mean colour and which of its
// pixels fall on the light, and which on the dark, side of its lightness.
struct Seen {
    std::array<double, 3> mean{};
    std::vector<bool> light, dark;
    int width = 0, height = 0;

    static bool at(const std::vector<bool>& pattern, int width, int height, int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && pattern[static_cast<std::size_t>(y * width + x)];
    }
};

Seen seen(const Footprint& f, ColourVision vision) {
    Seen s{{}, std::vector<bool>(f.covered.size()), std::vector<bool>(f.covered.size()), f.width, f.height};
    std::vector<double> luma(f.covered.size());
    std::array<int, 256> histogram{};
    int count = 0;
    for (std::size_t i = 0; i < f.covered.size(); ++i) {
        if (!f.covered[i]) continue;
        const auto c = simulateColourVision(vision, &f.rgb[i * 3]);
        for (std::size_t k = 0; k < 3; ++k) s.mean[k] += c[k];
        luma[i] = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
        ++histogram[static_cast<std::size_t>(std::clamp(luma[i], 0.0, 255.0))];
        ++count;
    }
    for (double& m : s.mean) m /= count;
    // The lightness that best splits the pixels in two.
    double total = 0;
    for (std::size_t t = 0; t < 256; ++t) total += static_cast<double>(t) * histogram[t];
    double split = 0, bestSpread = -1, below = 0, belowSum = 0;
    for (std::size_t t = 0; t < 255; ++t) {
        below += histogram[t];
        belowSum += static_cast<double>(t) * histogram[t];
        const double above = count - below;
        if (below == 0 || above == 0) continue;
        const double meanBelow = belowSum / below, meanAbove = (total - belowSum) / above;
        const double spread = below * above * (meanAbove - meanBelow) * (meanAbove - meanBelow);
        if (spread > bestSpread) bestSpread = spread, split = static_cast<double>(t) + 0.5;
    }
    for (std::size_t i = 0; i < f.covered.size(); ++i) {
        s.light[i] = f.covered[i] && luma[i] > split;
        s.dark[i] = f.covered[i] && luma[i] <= split;
    }
    return s;
}

// The share of the two patterns, laid over each other centre on centre,
// where only one is set.
double patternApart(const Seen& a, const std::vector<bool>& pa, const Seen& b, const std::vector<bool>& pb) {
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    const int ax = (w - a.width) / 2, ay = (h - a.height) / 2, bx = (w - b.width) / 2, by = (h - b.height) / 2;
    int either = 0, one = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inA = Seen::at(pa, a.width, a.height, x - ax, y - ay);
            const bool inB = Seen::at(pb, b.width, b.height, x - bx, y - by);
            either += inA || inB;
            one += inA != inB;
        }
    return either ? static_cast<double>(one) / either : 0;
}

double patternsApart(const Seen& a, const Seen& b) {
    return std::max(patternApart(a, a.light, b, b.light), patternApart(a, a.dark, b, b.dark));
}

// Every pair that reads alike with that vision, named with its colour
// distance and pattern share.
std::string alike(const std::vector<Footprint>& answers, ColourVision vision) {
    std::vector<Seen> all;
    for (const Footprint& f : answers) all.push_back(seen(f, vision));
    std::string found;
    for (std::size_t i = 0; i < answers.size(); ++i)
        for (std::size_t j = i + 1; j < answers.size(); ++j) {
            const double colours = distance(all[i].mean, all[j].mean), patterns = patternsApart(all[i], all[j]);
            if (colours < kClearColourDistance && patterns < kClearPatternShare)
                found += answers[i].name + " and " + answers[j].name + " (" + std::to_string(colours) + ", " +
                         std::to_string(patterns) + ") ";
        }
    return found;
}

class ColourVisionTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        Assets::setSprites(std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(kHeight, 20)));
    }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    ColourVisionTest() { SceneFiles::registerAll(d.engine()); }

    void enter(int buildIndex) {
        d.engine().enterScene(buildIndex);
        d.runFrames(2);
        renderer.sprites = &Assets::sprites();
    }
    SceneObject& find(const std::string& name) {
        SceneObject* o = d.scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Opens a close-up as its opener in the world does.
    void open(const std::string& opener) {
        find(opener).getComponent<StoneInteract>()->ActivatePuzzle();
        d.runFrames(2);
    }
    void lookAt(const std::string& name) {
        const Vec3 at = find(name).position();
        Camera::main()->object().setPosition({at.x, at.y, Camera::main()->object().position().z});
    }

    Bitmap frame() {
        auto device = SdlRenderDevice::offscreen(kWidth, kHeight);
        renderer.drawWorld(d.scene(), *device);
        return device->readPixels();
    }

    // The pixels of the object's sprite as drawn now: those that change when
    // it is hidden.
    Footprint footprint(const std::string& name, SceneObject& object) {
        auto& sprite = *object.getComponent<SpriteRenderer>();
        const Bitmap shown = frame();
        const float alpha = std::exchange(sprite.color.a, 0.0f);
        const Bitmap hidden = frame();
        sprite.color.a = alpha;
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        const auto changed = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(shown.rgba[i + c] - hidden.rgba[i + c]) > 8) return true;
            return false;
        };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (changed(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) throw std::runtime_error(name + " draws nothing on screen");
        Footprint f{name, x1 - x0 + 1, y1 - y0 + 1, {}, {}};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                f.covered.push_back(changed(x, y));
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                f.rgb.insert(f.rgb.end(), shown.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                             shown.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
            }
        return f;
    }
    std::vector<Footprint> footprints(const std::vector<std::string>& names) {
        std::vector<Footprint> all;
        for (const std::string& name : names) all.push_back(footprint(name, find(name)));
        return all;
    }
    // The flower's first dot showing each of its colours in turn.
    std::vector<Footprint> flowerDots() {
        enter(7);
        open("FlowerInteract");
        SceneObject& dot = find("FlowerDot0");
        auto& r = *dot.getComponent<SpriteRenderer>();
        std::vector<Footprint> all;
        for (const char* colour : {"FlowerDotA", "FlowerDotB", "FlowerDotC", "FlowerDotD", "FlowerDotE", "FlowerDotF"}) {
            r.sprite = Assets::sprites().get(colour);
            all.push_back(footprint(colour, dot));
        }
        return all;
    }

    HeadlessDriver d{[] {
        EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        return config;
    }()};
    WorldRenderer renderer;
};

struct Answers {
    const char* puzzle;
    std::function<std::vector<Footprint>(ColourVisionTest&)> drawn;
};

TEST_F(ColourVisionTest, EveryColourCodedAnswerStaysApart) {
    const Answers puzzles[] = {
        {"the flower's dots", [](ColourVisionTest& t) { return t.flowerDots(); }},
        {"the air box's balls",
         [](ColourVisionTest& t) {
             t.enter(2);
             t.open("AirBoxInteract");
             return t.footprints({"BallTop", "BallRightTop", "BallRightBottom", "BallBottom", "BallLeftBottom", "BallLeftTop"});
         }},
        {"the levers' spheres",
         [](ColourVisionTest& t) {
             t.enter(6);
             t.lookAt("LeverStationG");
             t.d.runFrames(1);
             return t.footprints({"SphereR", "SphereG", "SphereB"});
         }},
        {"the final monument's hole marks",
         [](ColourVisionTest& t) {
             t.enter(8);
             t.lookAt("FinalMonument");
             t.d.runFrames(1);
             return t.footprints({"Hole0Mark", "Hole1Mark", "Hole2Mark", "Hole3Mark", "Hole4Mark"});
         }},
    };
    for (const Answers& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.puzzle);
        const std::vector<Footprint> answers = puzzle.drawn(*this);
        EXPECT_EQ(alike(answers, ColourVision::Normal), "");
        for (ColourVision vision : kVisions) EXPECT_EQ(alike(answers, vision), "") << visionName(vision);
    }
}

// The nearest colour to a greener twin of this one that the vision cannot
// tell from it.
std::array<std::uint8_t, 3> confusedGreen(ColourVision vision, const std::uint8_t* red) {
    const auto seen = simulateColourVision(vision, red);
    std::array<std::uint8_t, 3> best{};
    double bestDistance = 1e9;
    for (int r = 0; r < 256; r += 5)
        for (int g = r + 60; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5) {
                const std::uint8_t c[3] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
                const auto sc = simulateColourVision(vision, c);
                const double dist = distance({double(sc[0]), double(sc[1]), double(sc[2])}, {double(seen[0]), double(seen[1]), double(seen[2])});
                if (dist < bestDistance) bestDistance = dist, best = {c[0], c[1], c[2]};
            }
    return best;
}

TEST_F(ColourVisionTest, TwoDotsOfOneShapeInRedAndAConfusedGreenReadAlike) {
    // The red circle's shape filled with its red, and again with the green
    // the vision folds onto that red: plain to normal eyes, alike to the
    // dichromat's, as the flower would be without its shapes.
    const Footprint circle = flowerDots().front();
    std::size_t reddest = 0;
    for (std::size_t i = 0; i < circle.rgb.size(); i += 3)
        if (circle.covered[i / 3] && circle.rgb[i] - circle.rgb[i + 1] > circle.rgb[reddest] - circle.rgb[reddest + 1]) reddest = i;
    const auto filled = [&circle](const char* name, const std::array<std::uint8_t, 3>& colour) {
        Footprint f = circle;
        f.name = name;
        for (std::size_t i = 0; i < f.rgb.size(); i += 3) std::copy(colour.begin(), colour.end(), f.rgb.begin() + static_cast<std::ptrdiff_t>(i));
        return f;
    };
    const std::array<std::uint8_t, 3> red{circle.rgb[reddest], circle.rgb[reddest + 1], circle.rgb[reddest + 2]};
    for (ColourVision vision : kVisions) {
        SCOPED_TRACE(visionName(vision));
        const std::vector<Footprint> pair{filled("red", red), filled("green", confusedGreen(vision, red.data()))};
        EXPECT_EQ(alike(pair, ColourVision::Normal), "");
        EXPECT_NE(alike(pair, vision), "");
    }
}

} // namespace
} // namespace tavi
