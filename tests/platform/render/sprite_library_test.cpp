#include "render_fixture.hpp"

#include "platform/asset_paths.hpp"
#include "platform/render/art_cache.hpp"
#include "platform/render/bitmap_files.hpp"
#include "platform/render/svg_root.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavi::render_test {
namespace {

namespace fs = std::filesystem;

// A content root of its own for each test.
class ContentRoot {
public:
    ContentRoot() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string{info->test_suite_name()} + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = fs::path{::testing::TempDir()} / ("tavi_art_" + name);
        fs::remove_all(root_);
        fs::create_directories(root_ / "art");
    }
    ~ContentRoot() { fs::remove_all(root_); }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;

    fs::path write(const fs::path& relative, const std::string& text) const {
        const fs::path file = root_ / "art" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const fs::path& path() const { return root_; }

private:
    fs::path root_;
};

// 40 x 20: red on the left half, blue on the right.
const char* kHalvesSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="#0000ff"/>
</svg>)";

struct RasterCase {
    float screenPixelsPerUnit;
    const char* settings; // sprites.json, or empty
    int expectedWidth, expectedHeight;
};

class SvgRasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(SvgRasterTest, RasterisesAtTheRequestedScaleKeepingWorldSize) {
    const RasterCase& c = GetParam();
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    if (*c.settings) content.write("world/sprites.json", c.settings);
    SpriteLibrary library(c.screenPixelsPerUnit, {content.path()});
    const SpriteRef s = library.get("halves");
    ASSERT_TRUE(s->bitmap);
    EXPECT_EQ(s->bitmap->width, c.expectedWidth);
    EXPECT_EQ(s->bitmap->height, c.expectedHeight);
    EXPECT_EQ(s->width, c.expectedWidth);
    EXPECT_EQ(s->name, "halves");
    // Own size 40 x 20 at 100 (or the set 20) pixels per unit, whatever the raster.
    const float ppu = *c.settings ? 20.0f : 100.0f;
    EXPECT_NEAR(s->worldSize().x, 40 / ppu, 1e-5f);
    EXPECT_NEAR(s->worldSize().y, 20 / ppu, 1e-5f);
    EXPECT_TRUE(near(pixelAt(*s->bitmap, c.expectedWidth / 4, c.expectedHeight / 2), kRed));
    EXPECT_TRUE(near(pixelAt(*s->bitmap, c.expectedWidth * 3 / 4, c.expectedHeight / 2), kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, SvgRasterTest,
    ::testing::Values(RasterCase{100, "", 40, 20}, RasterCase{250, "", 100, 50},
                      // 30 screen pixels per unit of 20 pixels, twice over: 3 times the size.
                      RasterCase{30, R"({"halves": {"ppu": 20, "raster": 2}})", 120, 60}),
    [](const auto& info) {
        return std::to_string(static_cast<int>(info.param.screenPixelsPerUnit)) + "PixelsPerUnit" +
               (*info.param.settings ? "WithSettings" : "");
    });

TEST(SpriteLibrary, ScreenDensityOfACamera) {
    EXPECT_EQ(SpriteLibrary::screenPixelsPerUnit(720, 20), 18.0f);
    EXPECT_EQ(SpriteLibrary::screenPixelsPerUnit(1440, 20), 36.0f);
    EXPECT_EQ(SpriteLibrary::screenPixelsPerUnit(720, 5), 72.0f);
}

TEST(SpriteLibrary, SettingsGridFramesAndCache) {
    // The demo art: a strip of four frames at 32 pixels per unit, here
    // rasterised at twice its size for a screen of 64 pixels per unit.
    SpriteLibrary library(64);
    EXPECT_FALSE(library.has("demo_walk"));
    const SpriteRef third = library.get("demo_walk_2");
    EXPECT_EQ(third->name, "demo_walk_2");
    EXPECT_EQ(third->x, 128);
    EXPECT_EQ(third->width, 64);
    EXPECT_NEAR(third->worldSize().x, 1, 1e-5f);
    EXPECT_TRUE(near(pixelAt(*third->bitmap, third->x + 32, 32), {0x7c, 0xbf, 0x5a, 255}));
    EXPECT_EQ(library.get("demo_walk_0")->bitmap, third->bitmap); // one image, one bitmap
    EXPECT_EQ(library.get("demo_walk_2"), third);

    const SpriteRef arrow = library.get("demo_arrow");
    EXPECT_EQ(arrow->pivot, (Vec2{0, 0.5f}));
    EXPECT_NEAR(arrow->worldSize().x, 1, 1e-5f);

    const Sprite* arrowBefore = arrow.get();
    library.releaseUnused();
    EXPECT_EQ(library.get("demo_arrow").get(), arrowBefore); // still held here
    const std::weak_ptr<const Sprite> disc = library.get("demo_disc");
    EXPECT_FALSE(disc.expired());
    library.releaseUnused();
    EXPECT_TRUE(disc.expired());
    EXPECT_EQ(library.get("demo_disc")->bitmap->width, 64); // loaded anew
}

TEST(SpriteLibrary, EveryContentSpriteLoads) {
    SpriteLibrary library;
    ASSERT_FALSE(library.names().empty());
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        const SpriteRef s = library.get(name);
        ASSERT_TRUE(s->bitmap);
        EXPECT_GT(s->width, 0);
        EXPECT_GT(s->height, 0);
        EXPECT_LE(s->x + s->width, s->bitmap->width);
        EXPECT_LE(s->y + s->height, s->bitmap->height);
    }
}

struct ErrorCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    // Empty: the library's construction fails; else getting this sprite does.
    const char* sprite;
    std::vector<std::string> mentions;
};

class SpriteLibraryErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SpriteLibraryErrorTest, ErrorNamesTheFileAndTheField) {
    const ErrorCase& c = GetParam();
    ContentRoot content;
    for (const auto& [path, text] : c.files)
        content.write(path, text);
    std::string message = "no error";
    try {
        SpriteLibrary library(100, {content.path()});
        if (*c.sprite) library.get(c.sprite);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    for (const std::string& m : c.mentions) {
        const std::string expected =
            m.starts_with("/") ? (content.path() / "art" / m.substr(1)).string() : m;
        EXPECT_NE(message.find(expected), std::string::npos)
            << c.name << ": '" << message << "' lacks '" << expected << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteLibraryErrorTest,
    ::testing::Values(
        ErrorCase{
            "broken_png", {{"items/Rock.png", "not a png"}}, "Rock", {"'Rock'", "/items/Rock.png"}},
        ErrorCase{
            "broken_svg", {{"Cloud.svg", "<svg width='10'"}}, "Cloud", {"'Cloud'", "/Cloud.svg"}},
        ErrorCase{"unknown_sprite", {{"Cloud.svg", kHalvesSvg}}, "Clouds", {"'Clouds'"}},
        ErrorCase{"bad_ppu",
                  {{"Cloud.svg", kHalvesSvg}, {"sprites.json", R"({"Cloud": {"ppu": -2}})"}},
                  "",
                  {"/sprites.json", "'Cloud'", "'ppu'"}},
        ErrorCase{"bad_pivot",
                  {{"Cloud.svg", kHalvesSvg}, {"sprites.json", R"({"Cloud": {"pivot": [0.5]}})"}},
                  "",
                  {"/sprites.json", "'Cloud'", "'pivot'"}},
        ErrorCase{"bad_grid",
                  {{"Cloud.svg", kHalvesSvg}, {"sprites.json", R"({"Cloud": {"grid": [0, 1]}})"}},
                  "",
                  {"/sprites.json", "'grid'"}},
        ErrorCase{"unknown_field",
                  {{"Cloud.svg", kHalvesSvg}, {"sprites.json", R"({"Cloud": {"size": 3}})"}},
                  "",
                  {"/sprites.json", "'Cloud'", "'size'"}},
        ErrorCase{"settings_for_no_image",
                  {{"sprites.json", R"({"Ghost": {}})"}},
                  "",
                  {"/sprites.json", "'Ghost'"}},
        ErrorCase{"not_json", {{"sprites.json", "{ppu"}}, "", {"/sprites.json"}},
        ErrorCase{"set_twice",
                  {{"a/Cloud.svg", kHalvesSvg},
                   {"a/sprites.json", R"({"Cloud": {}})"},
                   {"sprites.json", R"({"Cloud": {}})"}},
                  "",
                  {"/a/sprites.json", "/sprites.json", "'Cloud'"}},
        ErrorCase{"same_stem_twice",
                  {{"a/Cloud.svg", kHalvesSvg}, {"b/Cloud.png", "x"}},
                  "",
                  {"/a/Cloud.svg", "/b/Cloud.png"}},
        ErrorCase{"frame_name_taken",
                  {{"Walk.svg", kHalvesSvg},
                   {"Walk_1.svg", kHalvesSvg},
                   {"sprites.json", R"({"Walk": {"grid": [2, 1]}})"}},
                  "",
                  {"'Walk_1'", "/Walk.svg", "/Walk_1.svg"}}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST(BitmapFiles, PngRoundTripKeepsStraightAlpha) {
    ContentRoot content;
    auto b = std::make_shared<Bitmap>();
    b->width = 3;
    b->height = 2;
    b->rgba = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,
               10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   4};
    const fs::path file = content.path() / "shot.png";
    savePng(*b, file);
    const LoadedImage back = loadImage(file, 3); // a raster scale does not apply to PNG
    EXPECT_EQ(back.nominalWidth, 3);
    EXPECT_EQ(back.bitmap->width, 3);
    EXPECT_EQ(back.bitmap->height, 2);
    EXPECT_EQ(back.bitmap->rgba, b->rgba);
    EXPECT_EQ(back.bitmap->source, file.string());
}

TEST(BitmapFiles, MissingOrUnwritableFilesAreNamed) {
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    };
    const std::string missing = "/nonexistent/art/Tavi.svg";
    EXPECT_NE(message([&] { loadImage(missing); }).find("'" + missing + "': file not found"),
              std::string::npos);
    Bitmap tiny{1, 1, {1, 2, 3, 4}, "tiny"};
    const std::string unwritable = "/nonexistent/shots/frame.png";
    EXPECT_NE(message([&] { savePng(tiny, unwritable); }).find(unwritable), std::string::npos);
    Bitmap broken{2, 2, {1, 2, 3, 4}, "broken"};
    EXPECT_NE(message([&] { savePng(broken, "/tmp/never.png"); }).find("'broken'"),
              std::string::npos);
}


TEST(SvgRoot, OwnSizeIsWhatTheRasteriserGivesForEveryContentSvg) {
    std::size_t checked = 0;
    for (const auto& root : AssetPaths::roots()) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root / "art", ec); !ec && it != fs::recursive_directory_iterator();
             ++it) {
            if (!isSvg(it->path())) continue;
            SCOPED_TRACE(it->path().string());
            std::ifstream in(it->path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto size = svgOwnSize(text);
            ASSERT_TRUE(size);
            // What the rasteriser makes of the file at its own size.
            SDL_RWops* ops = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            SDL_Surface* own = IMG_LoadSVG_RW(ops);
            SDL_RWclose(ops);
            ASSERT_TRUE(own);
            EXPECT_EQ(static_cast<int>(std::ceil(size->x)), own->w);
            EXPECT_EQ(static_cast<int>(std::ceil(size->y)), own->h);
            SDL_FreeSurface(own);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(SvgRoot, SizesInOtherUnitsOrMissingAreNotGuessed) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    } cases[] = {
        {R"(<svg width="40" height="20">)", Vec2{40, 20}},
        {R"(<?xml version="1.0"?><!-- <svg width="1"> --><svg  height='7.5px' width = "3">)", Vec2{3, 7.5f}},
        {R"(<svg width="4cm" height="2cm">)", std::nullopt},
        {R"(<svg viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svgx width="4" height="2">)", std::nullopt},
        {R"(<svg data-width="9" stroke-width="8" width="4" height="2">)", Vec2{4, 2}},
        {R"(<svg width="4" height="-2">)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_EQ(svgOwnSize(c.svg), c.size);
    }
}

TEST(BitmapFiles, SvgStretchedAcrossFillsTheSizeAskedFor) {
    ContentRoot content;
    const fs::path file = content.write("halves.svg", kHalvesSvg);
    // Three times as wide, as tall: the red half still fills the left half.
    const LoadedImage wide = loadImage(file, 3, 1);
    EXPECT_EQ(wide.nominalWidth, 40);
    EXPECT_EQ(wide.bitmap->width, 120);
    EXPECT_EQ(wide.bitmap->height, 20);
    EXPECT_TRUE(near(pixelAt(*wide.bitmap, 55, 10), kRed));
    EXPECT_TRUE(near(pixelAt(*wide.bitmap, 65, 10), kBlue));
    EXPECT_TRUE(near(pixelAt(*wide.bitmap, 119, 19), kBlue));
}

// Resident kilobytes now, and at the most so far.
std::pair<long, long> residentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {resident * (sysconf(_SC_PAGESIZE) / 1024), usage.ru_maxrss};
}

TEST(BitmapFiles, LargeArtIsHeldOnceWhileItIsRasterised) {
    ContentRoot content;
    // 2048 x 2048: 16 MB of pixels, rows of two colours.
    const fs::path file = content.write("large.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">
  <rect width="1024" height="1024" fill="#336699"/><rect y="512" width="1024" height="100" fill="#ff0000"/>
</svg>)");
    const auto [before, peakBefore] = residentKb();
    if (before <= 0 || peakBefore > before + 8 * 1024) GTEST_SKIP() << "an earlier peak would hide this one";
    const LoadedImage large = loadImage(file, 2);
    ASSERT_EQ(large.bitmap->width, 2048);
    const long grown = residentKb().second - before;
    constexpr long kPixelsKb = 2048L * 2048 * 4 / 1024;
    // The rasteriser's surface and the bitmap side by side would be twice that.
    EXPECT_LT(grown, kPixelsKb * 3 / 2) << grown << " KB";
    EXPECT_TRUE(near(pixelAt(*large.bitmap, 5, 1000), Rgba8{0x33, 0x66, 0x99, 255}));
    EXPECT_TRUE(near(pixelAt(*large.bitmap, 2047, 1100), kRed));
    EXPECT_TRUE(near(pixelAt(*large.bitmap, 2047, 2047), Rgba8{0x33, 0x66, 0x99, 255}));
}

class ArtCacheTest : public ::testing::Test {
protected:
    ContentRoot content;
    fs::path folder = content.path() / "cache";
    fs::path file = content.write("halves.svg", kHalvesSvg);
};

TEST_F(ArtCacheTest, ASecondLoadReadsTheEntryAndChangedArtMissesIt) {
    ArtCache cache(folder);
    const LoadedImage first = cache.load(file, 2, 2);
    ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    const fs::path entry = fs::directory_iterator(folder)->path();
    // The entry, not the file, gives the second load: change it and see.
    {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-4, std::ios::end);
        f.write("\x01\x02\x03\xff", 4);
    }
    const LoadedImage second = cache.load(file, 2, 2);
    EXPECT_EQ(second.bitmap->width, 80);
    EXPECT_EQ(second.nominalWidth, 40);
    EXPECT_EQ(pixelAt(*second.bitmap, 79, 39), (Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(second.bitmap->source, file.string());
    // Another scale or other bytes are other entries.
    EXPECT_EQ(cache.load(file, 1, 1).bitmap->width, 40);
    content.write("halves.svg", std::string(kHalvesSvg) + "\n");
    EXPECT_TRUE(near(pixelAt(*cache.load(file, 2, 2).bitmap, 79, 39), kBlue));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 3);
}

TEST_F(ArtCacheTest, ADamagedEntryIsRasterisedAgain) {
    ArtCache cache(folder);
    const LoadedImage first = cache.load(file, 1, 1);
    const fs::path entry = fs::directory_iterator(folder)->path();
    for (const std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{10}, fs::file_size(entry) - 1}) {
        SCOPED_TRACE(size);
        fs::resize_file(entry, size);
        const LoadedImage again = cache.load(file, 1, 1);
        EXPECT_EQ(again.bitmap->rgba, first.bitmap->rgba);
        EXPECT_EQ(again.nominalWidth, 40);
    }
}

TEST(SpriteLibrary, SpritesAtTheirDrawnSizeKeepWorldSize) {
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    SpriteLibrary library(20, {content.path()});
    const SpriteRef s = library.get("halves");
    ASSERT_EQ(s->bitmap->width, 8);
    // Drawn at half the width and three times the height on screen.
    const SpriteRef sized = library.drawnAt(s, {2.5f, 3});
    EXPECT_EQ(sized->bitmap->width, 20);
    EXPECT_EQ(sized->bitmap->height, 12);
    EXPECT_EQ(library.drawnAt(s, {2.5f, 3}), sized); // rasterised once
    EXPECT_TRUE(near(pixelAt(*sized->bitmap, 4, 6), kRed));
    EXPECT_TRUE(near(pixelAt(*sized->bitmap, 15, 6), kBlue));
    // Near its own size, or a sprite the library did not make, stays itself.
    EXPECT_EQ(library.drawnAt(s, {1.1f, 0.9f}), s);
    const auto stranger = std::make_shared<Sprite>(*s);
    EXPECT_EQ(library.drawnAt(stranger, {3, 3}), stranger);
    // A size past the largest raster, and the sizes of an image past the most kept.
    EXPECT_EQ(library.drawnAt(s, {2000, 2000}), s);
    for (int k = 2; k < 2 + SpriteLibrary::kMostSizes; ++k)
        library.drawnAt(s, {static_cast<float>(k), static_cast<float>(k)});
    EXPECT_EQ(library.drawnAt(s, {40, 40}), s);
}

TEST(SpriteLibrary, DrawnSizesNotDrawnForAWhileLetTheirPixelsGo) {
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    SpriteLibrary library(20, {content.path()});
    const SpriteRef s = library.get("halves");
    // One size drawn once, as a scale animation passes through it, another
    // drawn every frame.
    const std::weak_ptr<const Bitmap> passed = library.drawnAt(s, {3, 3})->bitmap;
    const std::weak_ptr<const Bitmap> held = library.drawnAt(s, {2, 2})->bitmap;
    for (std::uint64_t f = 0; f <= SpriteLibrary::kSizeFrames + 60; ++f) {
        library.nextFrame();
        library.drawnAt(s, {2, 2});
    }
    EXPECT_TRUE(passed.expired());
    EXPECT_FALSE(held.expired());
    // Made again when asked for, even once the image has made its most sizes.
    for (int k = 4; k < 4 + SpriteLibrary::kMostSizes; ++k)
        library.drawnAt(s, {static_cast<float>(k), static_cast<float>(k)});
    EXPECT_EQ(library.drawnAt(s, {3, 3})->bitmap->width, 24);
    EXPECT_EQ(library.drawnAt(s, {40, 40}), s);
}

// A loading scene makes the next scene's art at its drawn size ahead; a size
// made so and never drawn must not take the place of one drawn later.
TEST(SpriteLibrary, SizesMadeAheadCountAmongTheMostOnlyOnceDrawn) {
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    SpriteLibrary library(20, {content.path()});
    const SpriteRef s = library.get("halves");
    const SpriteRef ahead = library.makeAhead(s, {3, 3});
    ASSERT_TRUE(ahead && ahead->bitmap);
    EXPECT_EQ(ahead->bitmap->width, 24);
    EXPECT_EQ(library.drawnAt(s, {3, 3}), ahead);
    for (int k = 4; k < 4 + SpriteLibrary::kMostSizes; ++k)
        library.makeAhead(s, {static_cast<float>(k), static_cast<float>(k)});
    // Drawn: the one made ahead and drawn, and the rest up to the most.
    for (int k = 30; k < 30 + SpriteLibrary::kMostSizes - 1; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(library.drawnAt(s, {static_cast<float>(k), static_cast<float>(k)})->bitmap->width, 8 * k);
    }
    EXPECT_EQ(library.drawnAt(s, {60, 60}), s);
    // A size made ahead but not drawn before the most were made is drawn as before.
    EXPECT_EQ(library.drawnAt(s, {4, 4}), s);
}

// The UI asks for art at the size its rect takes on the screen through the
// canvas's scale (not the scales of the objects between, which animate), so
// the software renderer copies it; art set to be rasterised coarser stays as
// coarse, but filled to its whole pixels so that it is opaque.
TEST(SpriteLibrary, UiArtIsDrawnFromTheSizeItsRectTakesOnTheScreen) {
    ContentRoot content;
    content.write("ui/halves.svg", kHalvesSvg);
    content.write("ui/soft.svg", kHalvesSvg);
    content.write("ui/sprites.json", R"({"soft": {"raster": 0.25}})");
    SpriteLibrary library(20, {content.path()});
    Scene scene(0);
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.setLocalScale({2, 2, 1});
    auto device = SdlRenderDevice::offscreen(4, 4);
    UiPainter painter(*device, 4, &library);
    painter.useCanvas(canvas);
    struct Case {
        const char* what;
        const char* sprite;
        Rect local;
        int width, height;
    } cases[] = {
        {"twice its own size", "halves", {0, 0, 8, 4}, 16, 8},
        {"at its own size", "halves", {0, 0, 4, 2}, 8, 4},
        {"stretched", "halves", {0, 0, 2, 6}, 4, 12},
        {"coarse art at a quarter of its drawn size", "soft", {0, 0, 80, 30}, 40, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpriteRef shown = painter.drawnAt(c.local, library.get(c.sprite));
        ASSERT_TRUE(shown && shown->bitmap);
        EXPECT_EQ(shown->bitmap->width, c.width);
        EXPECT_EQ(shown->bitmap->height, c.height);
        EXPECT_EQ(pixelAt(*shown->bitmap, c.width - 1, c.height - 1).a, 255);
    }
    const SpriteRef own = library.get("halves");
    EXPECT_EQ(UiPainter(*device, 4).drawnAt({0, 0, 8, 4}, own), own);
}

// A scale animated across large sizes (a disc growing past the screen)
// passes a new size each frame: past the budget those not drawn in the last
// frame go at once, while what is drawn every frame stays, and which sizes
// are made stays as it was.
TEST(SpriteLibrary, DrawnSizesPastTheirBudgetGoOnceNotDrawn) {
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    SpriteLibrary library(20, {content.path()});
    const SpriteRef s = library.get("halves");
    // 8 x 4 pixels at own size: scale k gives 128 k^2 bytes.
    const float held = 150, big = 170;
    const auto bytes = [](float k) { return static_cast<std::size_t>(8 * k) * static_cast<std::size_t>(4 * k) * 4; };
    ASSERT_LT(bytes(held) + bytes(big), SpriteLibrary::kSizeBytes);
    ASSERT_GT(bytes(held) + 3 * bytes(big), SpriteLibrary::kSizeBytes);
    std::vector<std::weak_ptr<const Bitmap>> passed;
    std::weak_ptr<const Bitmap> kept;
    for (int frame = 0; frame < 4; ++frame) {
        library.nextFrame();
        kept = library.drawnAt(s, {held, held})->bitmap;
        passed.push_back(library.drawnAt(s, {big + static_cast<float>(frame), big})->bitmap);
    }
    library.nextFrame();
    EXPECT_FALSE(kept.expired());
    EXPECT_TRUE(passed[0].expired()); // the longest undrawn first
    EXPECT_FALSE(passed[3].expired()); // drawn in the last frame
    // Asked for again it is made again, though the image has made its most sizes since.
    for (int k = 2; k < 2 + SpriteLibrary::kMostSizes; ++k)
        library.drawnAt(s, {static_cast<float>(k), static_cast<float>(k)});
    EXPECT_EQ(library.drawnAt(s, {big, big})->bitmap->width, static_cast<int>(8 * big));
}

// 100 x 100: a soft-edged disc, whose edge shows whether it was rasterised
// at the size it is drawn or scaled from another.
const char* kDiscSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="50" cy="50" r="47" fill="#30c060"/>
</svg>)";

// A disc grows past the most sizes its image keeps, then rests: the last
// frame as drawn, every frame drawn before it or none (only counted, as a
// headless run between screenshots counts them).
Bitmap grownDisc(const fs::path& root, int growingFrames, bool everyFrameDrawn, float alphaWhileGrowing) {
    SpriteLibrary library(10, {root});
    Scene scene{0};
    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>().orthographicSize = 6;
    auto& disc = scene.createObject("Disc");
    auto& r = disc.addComponent<SpriteRenderer>();
    r.sprite = library.get("disc");
    scene.activate();
    WorldRenderer renderer;
    renderer.sprites = &library;
    auto device = SdlRenderDevice::offscreen(160, 120);
    r.color.a = alphaWhileGrowing;
    for (int k = 0; k < growingFrames; ++k) {
        const float scale = 1.5f + 0.25f * static_cast<float>(k);
        disc.setLocalScale({scale, scale, 1});
        if (everyFrameDrawn) {
            renderer.drawWorld(scene, *device);
            device->present();
        } else {
            renderer.passWorld(scene, 160, 120);
        }
    }
    disc.setLocalScale({9.3f, 9.3f, 1});
    r.color.a = 1;
    renderer.drawWorld(scene, *device);
    return device->readPixels();
}

// Which sizes are made decides which pixels are drawn, so a run drawing
// only some frames must count them as one drawing every frame does; a
// sprite of no alpha draws nothing and makes no size (the ferry's faded
// discs past the screen were 60 MB of them).
TEST(SpriteLibrary, FramesNotDrawnCountTheSizesTheyWouldHaveDrawn) {
    ContentRoot content;
    content.write("world/disc.svg", kDiscSvg);
    const int growing = SpriteLibrary::kMostSizes + 4;
    const Bitmap everyFrame = grownDisc(content.path(), growing, true, 1);
    EXPECT_EQ(grownDisc(content.path(), growing, false, 1).rgba, everyFrame.rgba);
    // At rest it is drawn from its image scaled, past the most sizes, but
    // grown unseen it is drawn from its own size as if it had just come.
    const Bitmap atOnce = grownDisc(content.path(), 0, true, 1);
    EXPECT_NE(atOnce.rgba, everyFrame.rgba);
    EXPECT_EQ(grownDisc(content.path(), growing, true, 0).rgba, atOnce.rgba);
    EXPECT_EQ(grownDisc(content.path(), growing, false, 0).rgba, atOnce.rgba);
}

// A sprite made without pixels must be the one made with them: the same
// frame, size, pivot and density, so nothing placed by it moves, and the
// same pixels once drawn.
void expectSameSprite(const Sprite& withPixels, const Sprite& without) {
    EXPECT_EQ(without.name, withPixels.name);
    EXPECT_EQ(without.x, withPixels.x);
    EXPECT_EQ(without.y, withPixels.y);
    EXPECT_EQ(without.width, withPixels.width);
    EXPECT_EQ(without.height, withPixels.height);
    EXPECT_EQ(without.pivot, withPixels.pivot);
    EXPECT_FLOAT_EQ(without.pixelsPerUnit, withPixels.pixelsPerUnit);
}

TEST(SpriteLibrary, SpritesWithPixelsMadeWhenDrawnAreTheSprites) {
    // A 1 x 1 PNG, made here.
    const auto png = [](const fs::path& file) {
        Bitmap dot{1, 1, {10, 20, 30, 255}, "dot"};
        savePng(dot, file);
    };
    struct Case {
        const char* what;
        float density;
        const char* settings;
        std::vector<std::pair<const char*, const char*>> svgs;
        std::vector<const char*> names;
        bool oneImage = false;
    };
    // Wide art whose rounded sides the rasteriser does not fill both ways:
    // it fits the image into the size asked for and rounds each side up.
    const char* wide = R"(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="110">
  <rect width="360" height="110" fill="#ff0000"/></svg>)";
    const char* bar = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1296" height="172" viewBox="0 0 1296 172">
  <rect width="648" height="172" fill="#ff0000"/><rect x="648" width="648" height="172" fill="#0000ff"/></svg>)";
    const Case cases[] = {
        {"own density", 100, "", {{"halves.svg", kHalvesSvg}}, {"halves"}},
        {"the game's, ppu and raster", 18, R"({"halves": {"ppu": 27, "raster": 3, "pivot": [0.5, 0]}})",
         {{"halves.svg", kHalvesSvg}}, {"halves"}},
        {"fitted wide art", 18, R"({"wide": {"ppu": 27}, "bar": {"ppu": 36}})",
         {{"wide.svg", wide}, {"bar.svg", bar}}, {"wide", "bar"}},
        {"grid frames", 20, R"({"halves": {"grid": [2, 1]}})", {{"halves.svg", kHalvesSvg}},
         {"halves_0", "halves_1"}, true},
        {"png", 18, "", {}, {"dot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentRoot content;
        for (const auto& [file, text] : c.svgs) content.write(fs::path("world") / file, text);
        if (*c.settings) content.write("world/sprites.json", c.settings);
        png(content.path() / "art" / "dot.png");
        SpriteLibrary eager(c.density, {content.path()});
        SpriteLibrary lazy(c.density, {content.path()});
        lazy.makePixelsWhenDrawn(true);
        BitmapRef shared;
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            const SpriteRef made = eager.get(name), placed = lazy.get(name);
            EXPECT_FALSE(placed->bitmap);
            expectSameSprite(*made, *placed);
            const SpriteRef drawn = lazy.withPixels(placed);
            ASSERT_TRUE(drawn->bitmap);
            expectSameSprite(*made, *drawn);
            EXPECT_EQ(drawn->bitmap->width, made->bitmap->width);
            EXPECT_EQ(drawn->bitmap->height, made->bitmap->height);
            EXPECT_EQ(drawn->bitmap->rgba, made->bitmap->rgba);
            EXPECT_EQ(lazy.withPixels(placed), drawn); // made once
            // The frames of a grid share one bitmap.
            if (c.oneImage && shared) {
                EXPECT_EQ(drawn->bitmap, shared);
            }
            shared = drawn->bitmap;
            // Drawn at another size, from the same place.
            EXPECT_EQ(lazy.drawnAt(placed, {2, 2})->bitmap->rgba, eager.drawnAt(made, {2, 2})->bitmap->rgba);
        }
    }
}

TEST(SpriteLibrary, PixelsMadeWhenDrawnGoWhenNotDrawnAndWithTheirSprite) {
    ContentRoot content;
    content.write("world/halves.svg", kHalvesSvg);
    content.write("world/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
    // 800 x 400 pixels: large enough to go when not drawn.
    SpriteLibrary library(2000, {content.path()});
    library.makePixelsWhenDrawn(true);
    SpriteRef s = library.get("halves");
    const SpriteRef small = library.get("dot");
    std::weak_ptr<const Bitmap> pixels = library.withPixels(s)->bitmap;
    const std::weak_ptr<const Bitmap> smallPixels = library.withPixels(small)->bitmap;
    ASSERT_GE(pixels.lock()->rgba.size(), SpriteLibrary::kLargePixels);
    for (std::uint64_t f = 0; f <= SpriteLibrary::kSizeFrames; ++f) {
        library.nextFrame();
        library.withPixels(s);
    }
    EXPECT_FALSE(pixels.expired()); // drawn every frame
    for (std::uint64_t f = 0; f <= SpriteLibrary::kSizeFrames + 60; ++f) library.nextFrame();
    EXPECT_TRUE(pixels.expired());
    EXPECT_FALSE(smallPixels.expired()); // would cost the frame that shows it again
    EXPECT_EQ(library.get("halves"), s); // the sprite stays, only its pixels went
    {
        const SpriteRef again = library.withPixels(s);
        ASSERT_TRUE(again->bitmap);
        EXPECT_TRUE(near(pixelAt(*again->bitmap, 100, 200), kRed));
        pixels = again->bitmap;
    }
    // Leaving the scene that held it lets sprite and pixels go.
    const std::weak_ptr<const Sprite> sprite = s;
    s.reset();
    library.releaseUnused();
    EXPECT_TRUE(sprite.expired());
    EXPECT_TRUE(pixels.expired());
}

TEST_F(RenderTest, ABackdropThatHidTheScreenLetsItsPixelsGoOnceNoLongerDrawn) {
    ContentRoot content;
    // At 10 pixels a unit both are drawn 1:1: the sky 160 x 120, the
    // backdrop 200 x 150 over it, opaque.
    content.write("world/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="1200">
  <rect width="1600" height="1200" fill="#0000ff"/></svg>)");
    content.write("world/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500">
  <rect width="2000" height="1500" fill="#ff0000"/></svg>)");
    SpriteLibrary library(10, {content.path()});
    library.makePixelsWhenDrawn(true);
    renderer.sprites = &library;
    addSprite("Sky", library.get("sky")).sortingOrder = 0;
    auto& backdrop = addSprite("Backdrop", library.get("backdrop"));
    backdrop.sortingOrder = 1;
    draw();
    ASSERT_TRUE(near(at({0, 0}), kRed));
    const std::weak_ptr<const Bitmap> pixels = library.withPixels(backdrop.sprite)->bitmap;
    // Faded, it no longer hides the screen but is still drawn: it stays.
    backdrop.color.a = 0.5f;
    draw();
    EXPECT_FALSE(pixels.expired());
    // Closed: gone at once, not kSizeFrames later, while the sky is drawn again.
    backdrop.object().setActive(false);
    draw();
    EXPECT_TRUE(near(at({0, 0}), kBlue));
    EXPECT_TRUE(pixels.expired());
    // Opened again, it is made again.
    backdrop.color.a = 1;
    backdrop.object().setActive(true);
    draw();
    EXPECT_TRUE(near(at({0, 0}), kRed));
}

// The rasteriser's own rounding, met for every sprite of the game at the
// density of a 720-line screen.
TEST(SpriteLibrary, EveryContentSpriteMadeWithoutPixelsIsTheSpriteMadeWithThem) {
    const float density = SpriteLibrary::screenPixelsPerUnit(720, 20);
    SpriteLibrary eager(density), lazy(density);
    lazy.makePixelsWhenDrawn(true);
    for (const std::string& name : eager.names()) {
        SCOPED_TRACE(name);
        {
            const SpriteRef made = eager.get(name), placed = lazy.get(name);
            expectSameSprite(*made, *placed);
            const SpriteRef drawn = lazy.withPixels(placed);
            ASSERT_TRUE(drawn->bitmap);
            EXPECT_EQ(drawn->bitmap->width, made->bitmap->width);
            EXPECT_EQ(drawn->bitmap->height, made->bitmap->height);
        }
        eager.releaseUnused();
        lazy.releaseUnused();
    }
}

// A PNG header and nothing more: enough to say its size.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// Art declaring a size too large to rasterise, or none at all, is refused
// before it is decoded: the decoder would take gigabytes (or abort) first,
// and an SVG it cannot size is one it fails on without freeing its parse.
TEST(BitmapFiles, ArtLargerThanTheLimitOrWithoutASizeIsALoadError) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* says;
    };
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
    const Case cases[] = {
        {"huge width and height", "a.svg", svg + R"(width="200000" height="200000"/>)",
         "declares a size of 200000 x 200000 pixels; art may be at most 8192 a side"},
        {"huge in inches", "b.svg", svg + R"(width="100in" height="1in"/>)", "9600 x 96 pixels"},
        {"huge viewBox only", "c.svg", svg + R"(viewBox="0 0 10 9000"/>)", "10 x 9000 pixels"},
        {"relative width, huge viewBox", "d.svg",
         svg + R"(width="100%" height="10" viewBox="0,0,1e6,5"/>)", "1e+06 x 10 pixels"},
        {"a huge inner svg", "e.svg",
         svg + R"(width="10" height="10"><svg width="9e9" height="1"/></svg>)",
         "9e+09 x 10 pixels"},
        {"not a number", "f.svg", svg + R"(width="1e999" height="10"/>)", "inf x 10 pixels"},
        {"no size at all", "g.svg", svg + R"(><rect x="0" y="0" width="5e6" height="5e6"/></svg>)",
         "declares no size (width and height, or a viewBox)"},
        {"zero size", "h.svg", svg + R"(width="0" height="0"/>)", "declares no size"},
        {"not an svg", "i.svg", "just text", "declares no size"},
        {"huge png", "j.png", pngHeader(100000, 16), "100000 x 16 pixels"},
        {"png beyond 31 bits", "k.png", pngHeader(0xffffffff, 0xffffffff),
         "4.29497e+09 x 4.29497e+09"},
        // Within the limit but cut short: the decoder fails, and frees what it took.
        {"truncated png", "l.png", pngHeader(4, 4), "not a readable image"},
    };
    ContentRoot content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = content.write(c.file, c.bytes);
        try {
            loadImage(file);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("'" + file.string() + "': "), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // At the limit and in real units the art loads as before.
    const LoadedImage edge =
        loadImage(content.write("edge.svg", svg + R"(width="8192" height="2"/>)"));
    EXPECT_EQ(edge.nominalWidth, 8192);
    const LoadedImage mm =
        loadImage(content.write("mm.svg", svg + R"(width="25.4mm" height="1in"/>)"));
    EXPECT_EQ(mm.nominalWidth, 96);
    EXPECT_EQ(mm.nominalHeight, 96);
}

} // namespace
} // namespace tavi::render_test
