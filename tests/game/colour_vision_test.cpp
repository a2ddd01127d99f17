// The puzzles whose answers are told by colour, drawn from the shipped scene
// files as the game draws them and seen as deuteranopes and protanopes see
// them: every two answers a player must tell apart still differ there, by
// colour or by shape. Each answer is cut out of the frame as the pixels that
// change when it is hidden.

#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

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
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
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
// Shapes are compared on a square grid this fine, each answer's box scaled
// so its longer side fills it, so one art drawn at two sizes (the nested
// discs) compares by its shape.
constexpr int kGrid = 16;
// Two shape masks differing in this share of the cover either holds read as
// different shapes.
constexpr double kClearShapeShare = 0.1;
// A mark on an answer is the part of it lighter or darker than the
// lightness most of it has, wholly so from this far (0 to 255).
constexpr double kPatternContrast = 60;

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

// How much of each grid cell the mask covers, the box scaled to the grid
// by its longer side and centred.
using ShapeMask = std::array<float, kGrid * kGrid>;

ShapeMask normalised(const std::vector<float>& mask, int width, int height) {
    const double scale = static_cast<double>(std::max(width, height)) / kGrid;
    const double left = (kGrid * scale - width) / 2, top = (kGrid * scale - height) / 2;
    const int samples = std::max(4, static_cast<int>(std::ceil(scale)));
    ShapeMask cells{};
    for (int cy = 0; cy < kGrid; ++cy)
        for (int cx = 0; cx < kGrid; ++cx) {
            float hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const int x = static_cast<int>(std::floor((cx + (sx + 0.5) / samples) * scale - left));
                    const int y = static_cast<int>(std::floor((cy + (sy + 0.5) / samples) * scale - top));
                    if (x >= 0 && y >= 0 && x < width && y < height) hits += mask[static_cast<std::size_t>(y * width + x)];
                }
            cells[static_cast<std::size_t>(cy * kGrid + cx)] = hits / static_cast<float>(samples * samples);
        }
    // Softened over the neighbouring cells, so a thin line that falls on a
    // cell's edge at one size and in its middle at another still matches.
    for (const int step : {1, kGrid}) {
        const ShapeMask sharp = cells;
        for (int i = 0; i < kGrid * kGrid; ++i) {
            const bool first = (step == 1 ? i % kGrid : i / kGrid) == 0, last = (step == 1 ? i % kGrid : i / kGrid) == kGrid - 1;
            const auto at = [&](int j) { return sharp[static_cast<std::size_t>(j)]; };
            cells[static_cast<std::size_t>(i)] = (2 * at(i) + (first ? 0 : at(i - step)) + (last ? 0 : at(i + step))) / 4;
        }
    }
    return cells;
}

// The share of the cover of either mask that only one holds; masks that
// cover less than the least together count as covering that much, so a
// few stray pixels never make two blank marks differ.
double shapeApart(const ShapeMask& a, const ShapeMask& b, double least) {
    double differ = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += std::abs(a[i] - b[i]), either += std::max(a[i], b[i]);
    return differ / std::max({either, least, 1e-9});
}

// A mark on an answer counts in full from this share of the answer's size.
constexpr double kLeastMark = 0.1;

// An answer as seen with one vision: its mean colour, and its shape told
// without colour: its outline, and the marks on it lighter and darker than
// the rest.
struct Seen {
    std::array<double, 3> mean{};
    ShapeMask outline{}, light{}, dark{};
};

Seen seen(const Footprint& f, ColourVision vision) {
    Seen s;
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
    // Its lightness as most of it has it.
    double median = 0;
    for (int t = 0, below = 0; t < 256; ++t)
        if ((below += histogram[static_cast<std::size_t>(t)]) * 2 >= count) {
            median = t;
            break;
        }
    // Each pixel counts by how much lighter or darker it is, so a line's
    // smoothed edge counts as much of it as it covers, at any size.
    std::vector<float> outline(f.covered.size()), light(f.covered.size()), dark(f.covered.size());
    for (std::size_t i = 0; i < f.covered.size(); ++i) {
        if (!f.covered[i]) continue;
        outline[i] = 1;
        light[i] = static_cast<float>(std::clamp((luma[i] - median) / kPatternContrast, 0.0, 1.0));
        dark[i] = static_cast<float>(std::clamp((median - luma[i]) / kPatternContrast, 0.0, 1.0));
    }
    s.outline = normalised(outline, f.width, f.height);
    s.light = normalised(light, f.width, f.height);
    s.dark = normalised(dark, f.width, f.height);
    return s;
}

double shapesApart(const Seen& a, const Seen& b) {
    const auto size = [](const ShapeMask& m) { return std::accumulate(m.begin(), m.end(), 0.0); };
    const double least = kLeastMark * std::max(size(a.outline), size(b.outline));
    return std::max({shapeApart(a.outline, b.outline, 0), shapeApart(a.light, b.light, least), shapeApart(a.dark, b.dark, least)});
}

// Every pair that reads alike with that vision, named with its colour
// distance and shape share.
std::string alike(const std::vector<Footprint>& answers, ColourVision vision) {
    std::vector<Seen> all;
    for (const Footprint& f : answers) all.push_back(seen(f, vision));
    std::string found;
    for (std::size_t i = 0; i < answers.size(); ++i)
        for (std::size_t j = i + 1; j < answers.size(); ++j) {
            const double colours = distance(all[i].mean, all[j].mean), shapes = shapesApart(all[i], all[j]);
            if (colours < kClearColourDistance && shapes < kClearShapeShare)
                found += answers[i].name + " and " + answers[j].name + " (" + std::to_string(colours) + ", " +
                         std::to_string(shapes) + ") ";
        }
    return found;
}

// Every pair's colour distance and shape share with that vision, for a
// failing check to show how near the others came.
std::string report(const std::vector<Footprint>& answers, ColourVision vision) {
    std::vector<Seen> all;
    for (const Footprint& f : answers) all.push_back(seen(f, vision));
    std::string out;
    for (std::size_t i = 0; i < answers.size(); ++i)
        for (std::size_t j = i + 1; j < answers.size(); ++j)
            out += answers[i].name + "/" + answers[j].name + " " + std::to_string(distance(all[i].mean, all[j].mean)) + " " +
                   std::to_string(shapesApart(all[i], all[j])) + "\n";
    return out;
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
    // Enters the scene with the camera on that object.
    void view(int buildIndex, const std::string& name) {
        enter(buildIndex);
        const Vec3 at = find(name).position();
        Camera::main()->object().setPosition({at.x, at.y, Camera::main()->object().position().z});
        d.runFrames(1);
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
    // A part of a drawn footprint: the box given as shares of the whole's,
    // cut down to the pixels there unlike the whole's commonest colour (a
    // mark on a painted wall).
    static Footprint part(const Footprint& whole, const std::string& name, float left, float top, float right, float bottom) {
        std::map<std::array<std::uint8_t, 3>, int> colours;
        for (std::size_t i = 0; i < whole.covered.size(); ++i)
            if (whole.covered[i]) ++colours[{whole.rgb[i * 3], whole.rgb[i * 3 + 1], whole.rgb[i * 3 + 2]}];
        const auto ground = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
        const auto marked = [&](int x, int y) {
            const std::size_t i = static_cast<std::size_t>(y * whole.width + x);
            const std::array<double, 3> c{double(whole.rgb[i * 3]), double(whole.rgb[i * 3 + 1]), double(whole.rgb[i * 3 + 2])};
            return whole.covered[i] && distance(c, {double(ground[0]), double(ground[1]), double(ground[2])}) > kClearColourDistance;
        };
        const int x0 = static_cast<int>(left * whole.width), x1 = static_cast<int>(right * whole.width);
        const int y0 = static_cast<int>(top * whole.height), y1 = static_cast<int>(bottom * whole.height);
        int bx0 = x1, by0 = y1, bx1 = -1, by1 = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (marked(x, y)) bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
        if (bx1 < 0) throw std::runtime_error(name + " is not in " + whole.name);
        Footprint f{name, bx1 - bx0 + 1, by1 - by0 + 1, {}, {}};
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                f.covered.push_back(marked(x, y));
                const std::size_t i = static_cast<std::size_t>(y * whole.width + x) * 3;
                f.rgb.insert(f.rgb.end(), whole.rgb.begin() + static_cast<std::ptrdiff_t>(i), whole.rgb.begin() + static_cast<std::ptrdiff_t>(i + 3));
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
             t.view(6, "LeverStationG");
             return t.footprints({"SphereR", "SphereG", "SphereB"});
         }},
        {"the ferry's discs",
         [](ColourVisionTest& t) {
             GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kRosePuzzle);
             t.enter(2);
             t.open("IslandControllerInteract");
             return t.footprints({"MoverPuzzle1", "MoverPuzzle2", "MoverPuzzle3", "MoverPuzzle4"});
         }},
        {"the ferry's signs",
         [](ColourVisionTest& t) {
             t.view(2, "MoverSign2");
             // What ties a sign to its disc: the disc's colour and pips in a
             // row along the board's top.
             std::vector<Footprint> pips;
             for (const std::string name : {"MoverSign1", "MoverSign2", "MoverSign3", "MoverSign4"})
                 pips.push_back(part(t.footprint(name, t.find(name)), name, 0.2f, 0.04f, 0.8f, 0.13f));
             return pips;
         }},
        {"the mural's marks of the three levers",
         [](ColourVisionTest& t) {
             t.view(6, "LeverMural");
             // Its first, third and fourth marks, red, green and blue, stand
             // high, each in its own eighth of the wall.
             const Footprint mural = t.footprint("LeverMural", t.find("LeverMural"));
             const auto mark = [&mural](const char* name, int eighth) {
                 return part(mural, name, (20.0f + 40.0f * eighth) / 360, 0.17f, (60.0f + 40.0f * eighth) / 360, 0.42f);
             };
             return std::vector<Footprint>{mark("R", 0), mark("G", 2), mark("B", 3)};
         }},
        {"the bird's tablets",
         [](ColourVisionTest& t) {
             GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBirdPuzzle);
             t.view(7, "BirdGlyphs");
             // B, E, E, A, C: the second E is the first again.
             return t.footprints({"BirdGlyph0", "BirdGlyph1", "BirdGlyph3", "BirdGlyph4"});
         }},
        {"the final monument's hole marks",
         [](ColourVisionTest& t) {
             t.view(8, "FinalMonument");
             return t.footprints({"Hole0Mark", "Hole1Mark", "Hole2Mark", "Hole3Mark", "Hole4Mark"});
         }},
    };
    for (const Answers& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.puzzle);
        const std::vector<Footprint> answers = puzzle.drawn(*this);
        EXPECT_EQ(alike(answers, ColourVision::Normal), "") << report(answers, ColourVision::Normal);
        for (ColourVision vision : kVisions)
            EXPECT_EQ(alike(answers, vision), "") << visionName(vision) << "\n" << report(answers, vision);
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

// Marks drawn here, as the game's art draws them: a fill with an outline of
// the same colour, darker, as thick for its size whatever the size.
enum class Mark { Circle, Triangle, Square };

Footprint drawn(const std::string& name, Mark mark, int size, const std::array<std::uint8_t, 3>& fill) {
    const double outline = size / 14.0, r = size / 2.0;
    // How far inside the mark the pixel's centre lies (negative: outside).
    const auto inside = [&](double x, double y) {
        const double dx = x - r, dy = y - r;
        switch (mark) {
        case Mark::Circle: return r - std::hypot(dx, dy);
        case Mark::Square: return r - std::max(std::abs(dx), std::abs(dy));
        case Mark::Triangle: {
            // Apex at the top, base along the bottom.
            const double base = size - y, side = (size - y) / 2 - std::abs(dx);
            return std::min(base, side * 2 / std::sqrt(5.0));
        }
        }
        return -1.0;
    };
    // Smoothed edges, as the renderer draws them: each pixel mixes the fill
    // and the outline by how much of it each covers.
    constexpr int kSamples = 4;
    Footprint f{name, size, size, {}, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int inFill = 0, inOutline = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double depth = inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    inFill += depth >= outline;
                    inOutline += depth >= 0 && depth < outline;
                }
            f.covered.push_back(inFill + inOutline > 0);
            for (std::uint8_t c : fill)
                f.rgb.push_back(inFill + inOutline == 0 ? 0 : static_cast<std::uint8_t>((inFill * c + inOutline * c * 0.6) / (inFill + inOutline)));
        }
    return f;
}

TEST(ColourVisionCheck, MarksOfOneShapeInConfusedColoursReadAlikeAndOtherShapesOrColoursApart) {
    const std::array<std::uint8_t, 3> red{0xe8, 0x6f, 0x6f}, blue{0x6f, 0x9f, 0xe8};
    struct Case {
        const char* pair;
        Mark first;
        int firstSize;
        Mark second;
        int secondSize;
        bool confusedGreen;  // the second in the green the vision folds onto the red, else in blue
        bool apart;          // with the vision; with normal sight every pair is apart
    };
    const Case cases[] = {
        {"one circle, red and its confused green", Mark::Circle, 40, Mark::Circle, 40, true, false},
        {"one triangle, red and its confused green", Mark::Triangle, 48, Mark::Triangle, 48, true, false},
        {"a red circle and a smaller confused green one", Mark::Circle, 64, Mark::Circle, 44, true, false},
        {"a red triangle and a larger confused green one", Mark::Triangle, 44, Mark::Triangle, 64, true, false},
        {"a red circle and a confused green triangle", Mark::Circle, 40, Mark::Triangle, 40, true, true},
        {"a red square and a confused green circle", Mark::Square, 40, Mark::Circle, 40, true, true},
        {"one circle, red and blue", Mark::Circle, 40, Mark::Circle, 40, false, true},
    };
    for (const Case& c : cases)
        for (ColourVision vision : kVisions) {
            SCOPED_TRACE(std::string(c.pair) + ", " + visionName(vision));
            const std::vector<Footprint> pair{drawn("first", c.first, c.firstSize, red),
                                              drawn("second", c.second, c.secondSize,
                                                    c.confusedGreen ? confusedGreen(vision, red.data()) : blue)};
            EXPECT_EQ(alike(pair, ColourVision::Normal), "");
            EXPECT_EQ(alike(pair, vision) == "", c.apart) << report(pair, vision);
        }
}

} // namespace
} // namespace tavi
