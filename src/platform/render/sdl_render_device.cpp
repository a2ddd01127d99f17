/*
 * Draws triangle batches through an SDL renderer and, where the target's pixels can be reached,
 * holds a frame's draws back so that just the changed parts are repainted. clear and drawTriangles
 * offer each draw to hold, which queues it or has it drawn at once. present and readPixels call
 * drawHeld, which gets the damaged boxes from reuse_ and replays the queue inside them. heldDraws_
 * and held_ run in parallel by index, and pieces_ refers to the same indices. Rendering tries
 * direct fills and blits before SDL's own triangles.
 */
#include "platform/render/sdl_render_device.hpp"

#include "platform/render/turned_blit.hpp"
#include "platform/render/upright_blit.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tavi {
namespace {

// Rounds to nearest, so 0.5 becomes 128. Opacity tests in this code compare this byte with 255, so
// an alpha of 0.999 counts as opaque, just as it is drawn.
Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Whether every row of the core holds one colour (a sky's vertical gradient).
bool rowsUniformWithin(const Bitmap& b, const OpaqueCore& core) {
    // A core whose min lies beyond its max holds no texels, so there is nothing to fill by rows.
    if (core.min.x > core.max.x) return false;
    // The core's corners are fractions of the bitmap, turned here into texel indices with the far
    // ends left out.
    const auto x0 = static_cast<std::size_t>(std::lround(core.min.x * static_cast<float>(b.width)));
    const auto x1 = static_cast<std::size_t>(std::lround(core.max.x * static_cast<float>(b.width)));
    const auto y0 = static_cast<std::size_t>(std::lround(core.min.y * static_cast<float>(b.height)));
    const auto y1 = static_cast<std::size_t>(std::lround(core.max.y * static_cast<float>(b.height)));
    const auto w = static_cast<std::size_t>(b.width);
    // Texels are compared with the first one of their own row inside the core; different rows may
    // differ freely.
    for (std::size_t y = y0; y < y1; ++y)
        for (std::size_t x = x0 + 1; x < x1; ++x)
            if (std::memcmp(&b.rgba[(y * w + x) * 4], &b.rgba[(y * w + x0) * 4], 4) != 0) return false;
    return true;
}

// Hashes the bytes as they lie in memory, so keys follow the exact values and not what they round
// to on screen.
FrameReuse::Key keyOfBytes(const void* data, std::size_t bytes) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
}

// The pixels a draw may touch: its corners' bounds, a pixel wider each way
// for the rasteriser's rounding, cut to the screen.
FrameReuse::Box boxOf(std::span<const Vertex2D> vertices, const FrameReuse::Box& screen) {
    // Needs at least one vertex. Corners from 10.3 to 20.2 give the range 9 to 22.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex2D& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // A coordinate that is not finite falls back to the screen's edge, so the box errs towards too
    // large, not too small.
    const auto lo = [](float p, int edge) {
        return std::isfinite(p) ? static_cast<int>(std::max(std::floor(p) - 1, static_cast<float>(edge))) : edge;
    };
    const auto hi = [](float p, int edge) {
        return std::isfinite(p) ? static_cast<int>(std::min(std::ceil(p) + 1, static_cast<float>(edge))) : edge;
    };
    return {lo(x0, screen.x0), lo(y0, screen.y0), hi(x1, screen.x1), hi(y1, screen.y1)};
}

// Adds the box of each upright rectangle among the textured triangles that
// SDL copies otherwise when a clip rectangle cuts it. It copies a pair of
// triangles making an upright rectangle as a rectangle, each on its own, and
// a scaled copy samples its texels anew when clipped; other triangles are
// rasterised pixel by pixel, whatever the clip.
void addScaledCopies(const Bitmap& bitmap, std::span<const Vertex2D> vertices, std::span<const int> indices,
                     const FrameReuse::Box& screen, std::vector<FrameReuse::Box>& boxes) {
    const auto w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
    // Moves on by one triangle, not by two, so a rectangle is found even when an odd number of
    // triangles comes before it.
    for (std::size_t t = 0; t + 5 < indices.size(); t += 3) {
        std::array<Vertex2D, 4> corners{};
        std::size_t count = 0;
        bool valid = true;
        for (std::size_t i = t; i < t + 6 && valid; ++i) {
            const auto k = static_cast<std::size_t>(indices[i]);
            valid = k < vertices.size();
            if (!valid) break;
            const Vertex2D& v = vertices[k];
            const auto end = corners.begin() + static_cast<std::ptrdiff_t>(count);
            // Corners shared by the two triangles are counted once, by position, so the pair is
            // recognised whether or not it shares vertex indices.
            if (std::find_if(corners.begin(), end, [&](const Vertex2D& c) { return c.position == v.position; }) != end)
                continue;
            if (count == corners.size()) valid = false;
            else corners[count++] = v;
        }
        if (!valid || count != 4) continue;
        std::array<float, 4> xs{}, ys{};
        for (std::size_t c = 0; c < 4; ++c) {
            xs[c] = corners[c].position.x;
            ys[c] = corners[c].position.y;
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        // Four distinct points on two columns and two rows can only be the corners of an upright
        // rectangle.
        if (xs[0] != xs[1] || xs[2] != xs[3] || ys[0] != ys[1] || ys[2] != ys[3]) continue;
        // An upright rectangle: clipped exactly at one texel a pixel, either
        // way round, on whole pixels (SDL truncates the corner and the size
        // of its target apart, so a fraction may scale it by a pixel).
        const Vertex2D& o = corners[0];
        // Pixel distances from the first corner are compared with texel distances: 32 pixels
        // showing half of a 64-texel bitmap match, while 34 pixels make the copy a scaled one.
        const bool scaled = std::any_of(corners.begin(), corners.end(), [&](const Vertex2D& c) {
            return c.position.x != std::floor(c.position.x) || c.position.y != std::floor(c.position.y) ||
                   std::abs(std::abs(c.position.x - o.position.x) - std::abs(c.uv.x - o.uv.x) * w) > 0.05f ||
                   std::abs(std::abs(c.position.y - o.position.y) - std::abs(c.uv.y - o.uv.y) * h) > 0.05f;
        });
        if (scaled) boxes.push_back(boxOf(corners, screen));
    }
}

// Copies a rectangle of one surface's pixels onto another of the same size
// and format.
void copyPixels(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& rect) {
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    const int bytes = from->format->BytesPerPixel;
    // Goes row by row, since a surface's pitch may be longer than its visible row. The rectangle
    // must lie within both surfaces.
    const auto row = static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(bytes);
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch + rect.x * bytes,
                    static_cast<const Uint8*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch +
                        rect.x * bytes,
                    row);
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
}

// Whether a row-uniform bitmap's quads can be filled band by band: only
// rectangles square to the screen, clockwise from the top left, as the world
// pass sends them, each of one colour and texture rows running across.
bool rowBands(std::span<const Vertex2D> vertices, std::span<const int> indices) {
    // Four vertices and six indices for each quad; a list of any other shape is refused before it
    // is read as quads.
    if (vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const Vertex2D* v = &vertices[q];
        const int b = static_cast<int>(q);
        const int* i = &indices[q / 4 * 6];
        if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
        // The last two comparisons demand left before right and top before bottom, so the corners
        // must run clockwise. A vertical flip shows in the texture coordinates instead.
        if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
            v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x ||
            v[0].position.x >= v[1].position.x || v[0].position.y >= v[3].position.y)
            return false;
        for (int k = 1; k < 4; ++k)
            if (!(v[k].color == v[0].color)) return false;
        // Equal v along the top and along the bottom makes each screen row show one texel row. Top
        // and bottom must differ, because fillRows divides by their distance.
        if (v[0].uv.y != v[1].uv.y || v[3].uv.y != v[2].uv.y || v[0].uv.y == v[3].uv.y) return false;
    }
    return true;
}

// A flat colour blended over an ARGB8888 surface exactly as SDL's software
// renderer blends it (premultiplied colour plus the pixel times one minus
// alpha, each divided down by 255), through a table per channel: SDL works
// the sums out for every pixel, several times slower over a full-screen fade.
// Only inside `clip` when one is given, as SDL draws.
void blendFill(SDL_Surface* surface, SDL_Rect rect, const SDL_Rect* clip, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    // Cut to the surface first, as the loops below write to memory directly; an empty result ends
    // the fill.
    if (!SDL_IntersectRect(&rect, &all, &rect)) return;
    if (clip && !SDL_IntersectRect(&rect, clip, &rect)) return;
    const unsigned keep = 255u - a;
    const auto part = [&](unsigned source) { return source * a / 255u; };
    std::array<Uint32, 256> red, green, blue, alpha;
    for (unsigned v = 0; v < 256; ++v) {
        // Example: 200 at alpha 128 over 100 gives 100 from the source and 49 from the pixel, 149
        // in all. Each division rounds down, so a sum stays at or below 255 and cannot spill into
        // the next channel's bits.
        const unsigned kept = keep * v / 255u;
        red[v] = (kept + part(r)) << 16;
        green[v] = (kept + part(g)) << 8;
        blue[v] = kept + part(b);
        alpha[v] = (kept + a) << 24;
    }
    SDL_LockSurface(surface);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // The pitch is in bytes, so it is added before the cast, whereas rect.x counts whole
        // pixels after it.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const Uint32 d = row[x];
            row[x] = alpha[d >> 24] | red[(d >> 16) & 255] | green[(d >> 8) & 255] | blue[d & 255];
        }
    }
    SDL_UnlockSurface(surface);
}

} // namespace

// Takes ownership of both the renderer and the surface, which the destructor releases. Blending is
// the resting state of the draw colour; methods that change it put it back.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : renderer_(renderer), surface_(surface), software_(software) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The window stays the caller's: the destructor releases the renderer but not the window.
SdlRenderDevice::SdlRenderDevice(SDL_Window* window) : window_(window) {
    if (!window) throw std::invalid_argument("SdlRenderDevice: no window");
    renderer_ =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Where no accelerated renderer can be had, the software one still gives a picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) fail("cannot create a renderer for the window");
    SDL_RendererInfo info;
    // If the renderer cannot be queried it is treated as software, which selects nearest-neighbour
    // textures.
    software_ =
        SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::offscreen(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("offscreen device of " + std::to_string(width) + "x" +
                                    std::to_string(height) +
                                    " pixels: both sides must be positive");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) fail("cannot create an offscreen surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // Nothing owns the surface yet at this point, so it has to be released before the
        // exception leaves.
        SDL_FreeSurface(surface);
        fail("cannot create the offscreen renderer");
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, true));
}

// The order matters: textures belong to the renderer, and the renderer draws into the surface, so
// each goes before what it depends on.
SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [key, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (kept_) SDL_FreeSurface(kept_);
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    // Gives the output in pixels, which can differ from the window's size on a high-density
    // display.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::clear(Rgba color) {
    // A clear counts as one draw over the whole screen in the frame's statistics.
    frame_.pixelsDrawn += static_cast<double>(width()) * height();
    ++frame_.drawCalls;
    // The key is made from the rounded bytes, so two colours that look the same on screen count as
    // the same clear.
    const Uint8 bytes[] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    // A clear sets every pixel, whatever its blending.
    const FrameReuse::Box screen{0, 0, width(), height()};
    // Passing true lets a clear start a new held list, dropping what was queued beneath it.
    if (!hold({keyOfBytes(bytes, sizeof bytes), screen}, true)) {
        renderClear(color);
        return;
    }
    HeldDraw& held = nextHeld();
    // The slot may have served a textured draw before; its bitmap must not be kept alive by a
    // clear. Old vertices may stay, as replay does not read them for a clear.
    held.bitmap.reset();
    held.clear = true;
    held.color = color;
}

void SdlRenderDevice::renderClear(Rgba color) {
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b),
                           toByte(color.a));
    // SDL's clear ignores the clip rectangle; a fill unblended sets the same pixels.
    if (!SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderClear(renderer_);
        return;
    }
    // Without blending, the fill also replaces the target's alpha, as a real clear does. The mode
    // is put back for later fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::CachedTexture& SdlRenderDevice::textureFor(const BitmapRef& bitmap) {
    const auto found = textures_.find(bitmap.get());
    if (found != textures_.end()) {
        // Entries are found by address, and a new bitmap may be given the address of a freed one.
        // An expired reference shows that the entry belonged to the old bitmap, so it is thrown
        // away and built anew.
        if (!found->second.bitmap.expired()) return found->second;
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
    const auto expected =
        static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height) * 4;
    // Later code reads texels by width and height alone, so the byte count is checked once, on
    // entry to the cache.
    if (bitmap->rgba.size() != expected)
        throw std::runtime_error("bitmap '" + bitmap->source + "' holds " +
                                 std::to_string(bitmap->rgba.size()) + " bytes, not the " +
                                 std::to_string(expected) + " its size needs");
    const OpaqueCore core = OpaqueCore::Of(*bitmap);
    // The texture starts as null and is made when first needed. The fresh serial goes into draw
    // keys, so a new bitmap at an old address does not pass for the earlier one.
    textures_.emplace(bitmap.get(),
                      CachedTexture{bitmap, nullptr, core, rowsUniformWithin(*bitmap, core), ++textureSerial_});
    return textures_.at(bitmap.get());
}

// Makes the texture on first use and keeps it in the cache entry. Bitmaps that the direct fills
// and blits handle completely do not get one.
SDL_Texture* SdlRenderDevice::sdlTexture(CachedTexture& cached, const Bitmap& bitmap) {
    if (cached.texture) return cached.texture;
    // In the frame's own pixel format, so the software renderer copies and
    // blends without converting each pixel.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width, bitmap.height);
    if (!texture) fail("cannot create a texture for '" + bitmap.source + "'");
    // Converted a band of rows at a time, so no second copy of a large
    // bitmap is made on the way.
    constexpr int kBand = 64;
    const int pitch = bitmap.width * 4;
    // Holds one band: for a bitmap of 1000 by 1000 that is 256,000 bytes rather than 4,000,000. A
    // bitmap shorter than a band takes just its own rows.
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(std::min(bitmap.height, kBand)));
    for (int y = 0; y < bitmap.height; y += kBand) {
        // The last band takes what is left: 150 rows go as 64, 64 and 22.
        const SDL_Rect band{0, y, bitmap.width, std::min(kBand, bitmap.height - y)};
        SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGBA32,
                          &bitmap.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch)], pitch,
                          SDL_PIXELFORMAT_ARGB8888, converted.data(), pitch);
        SDL_UpdateTexture(texture, &band, converted.data(), pitch);
    }
    // Software drawing stays nearest-neighbour so that its pixels are exact.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Stored last, once the texture has been filled and set up.
    cached.texture = texture;
    return texture;
}

void SdlRenderDevice::drawTriangles(const BitmapRef& bitmap, std::span<const Vertex2D> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (bitmap && (bitmap->width <= 0 || bitmap->height <= 0)) return;
    const auto corner = [&](std::size_t i) {
        const auto k = static_cast<std::size_t>(indices[i]);
        // An index out of range counts as the origin here, which affects just the pixel
        // statistics.
        return k < vertices.size() ? vertices[k].position : Vec2{};
    };
    // Half the cross product is the triangle's area. Parts beyond the screen and pixels drawn
    // twice are counted in full.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        frame_.pixelsDrawn += std::abs(Cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) * 0.5;
    ++frame_.drawCalls;
    const CachedTexture* cached = bitmap ? &textureFor(bitmap) : nullptr;
    // Corners, order and bitmap all feed the key, with different factors so that the two hashes
    // play different roles. A draw without a bitmap adds 0 for the serial.
    const FrameReuse::Key key = keyOfBytes(vertices.data(), vertices.size_bytes()) * 31 +
                                keyOfBytes(indices.data(), indices.size_bytes()) * 7 + (cached ? cached->serial : 0);
    const FrameReuse::Box screen{0, 0, width(), height()};
    if (!hold({key, boxOf(vertices, screen)}, cached && coversScreen(*cached, vertices, indices))) {
        render(bitmap, vertices, indices);
        return;
    }
    // Must follow a successful hold, as both this and nextHeld work on the entry that hold has
    // just appended.
    if (cached) noteWholePieces(*cached, *bitmap, vertices, indices);
    HeldDraw& held = nextHeld();
    // The reference keeps the bitmap alive until the replay, and the corners are copied because
    // the spans belong to the caller and may be gone by then.
    held.bitmap = bitmap;
    held.vertices.assign(vertices.begin(), vertices.end());
    held.indices.assign(indices.begin(), indices.end());
    held.clear = false;
}

// Goes from the narrowest method to the most general one. Each earlier method returns false when
// the draw does not suit it, and SDL's triangles take what remains.
void SdlRenderDevice::render(const BitmapRef& bitmap, std::span<const Vertex2D> vertices,
                             std::span<const int> indices) {
    CachedTexture* cached = bitmap ? &textureFor(bitmap) : nullptr;
    colors_.resize(vertices.size());
    bool opaque = cached != nullptr;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Rgba& c = vertices[i].color;
        colors_[i] = SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
        // A draw is opaque when each vertex has full alpha and takes its texel from the bitmap's
        // opaque core. A single vertex outside the core sends the draw to blending.
        opaque = opaque && colors_[i].a == 255 && cached->opaque.holds(vertices[i].uv);
    }
    // Flat colour comes first because the other shortcuts need a bitmap. fillRows paints without
    // blending, so it is tried just for opaque draws.
    if (!cached && fillFlatRects(vertices, indices)) return;
    if (opaque && cached->rowsUniform && fillRows(*bitmap, vertices, indices)) return;
    if (cached && blitUprightRects(renderer_, target(), *bitmap, vertices, indices, colors_, !opaque)) return;
    if (cached && blitTurnedTriangles(renderer_, target(), *bitmap, vertices, indices, colors_, !opaque)) return;
    // Only what SDL draws itself needs its copy of the bitmap.
    SDL_Texture* texture = cached ? sdlTexture(*cached, *bitmap) : nullptr;
    // Opaque pixels drawn opaque need no blending: a plain copy, the
    // software renderer's fastest path, with the same result.
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    constexpr int stride = sizeof(Vertex2D);
    // SDL reads positions and texture coordinates straight out of Vertex2D, stepping by its size,
    // so each must stay a pair of adjacent floats. Colours come from a separate array because SDL
    // takes them as bytes.
    if (SDL_RenderGeometryRaw(renderer_, texture, &vertices[0].position.x, stride, colors_.data(),
                              sizeof(SDL_Color), texture ? &vertices[0].uv.x : nullptr, stride,
                              static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int)) != 0)
        fail("cannot draw " + std::to_string(indices.size() / 3) + " triangles" +
             (bitmap ? " of '" + bitmap->source + "'" : std::string{}));
}

// Lists the boxes of scaled rectangles in the draw just held, for reuse_.damage to take into
// account: repainting part of such a copy could give other texels than painting it whole.
void SdlRenderDevice::noteWholePieces(const CachedTexture& cached, const Bitmap& bitmap,
                                      std::span<const Vertex2D> vertices, std::span<const int> indices) {
    // Opaque rows of one colour are filled band by band (render()), which
    // clips exactly.
    if (cached.rowsUniform && rowBands(vertices, indices) &&
        std::all_of(vertices.begin(), vertices.end(), [&](const Vertex2D& v) {
            return toByte(v.color.a) == 255 && cached.opaque.holds(v.uv);
        }))
        return;
    // The index of the draw that hold appended last, which ties the boxes to it.
    const std::size_t draw = heldDraws_.size() - 1;
    boxes_.clear();
    addScaledCopies(bitmap, vertices, indices, {0, 0, width(), height()}, boxes_);
    for (const FrameReuse::Box& box : boxes_)
        pieces_.push_back({box, draw});
}

bool SdlRenderDevice::coversScreen(const CachedTexture& cached, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices) const {
    // A few upright rectangles on whole pixels, clockwise from the top left,
    // opaque, side by side and filling the screen between them: a sprite
    // hiding the screen, cut at its edges.
    constexpr std::size_t kMostRects = 9;
    if (vertices.size() % 4 != 0 || vertices.size() > 4 * kMostRects || indices.size() != vertices.size() / 4 * 6)
        return false;
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    std::array<SDL_FRect, kMostRects> rects{};
    float area = 0;
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const Vertex2D* v = &vertices[q];
        const int b = static_cast<int>(q);
        const int* i = &indices[q / 4 * 6];
        if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
        // Each pixel must be hidden completely, so corners need full alpha, opaque texels and
        // whole-pixel positions; a fractional edge would leave it open which pixels are covered.
        for (int k = 0; k < 4; ++k)
            if (toByte(v[k].color.a) != 255 || !cached.opaque.holds(v[k].uv) ||
                v[k].position.x != std::floor(v[k].position.x) || v[k].position.y != std::floor(v[k].position.y))
                return false;
        if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
            v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x)
            return false;
        // Cut to the screen, so that area beyond the edge cannot make up for a gap inside it.
        const float x0 = std::max(v[0].position.x, 0.0f), x1 = std::min(v[1].position.x, w);
        const float y0 = std::max(v[0].position.y, 0.0f), y1 = std::min(v[3].position.y, h);
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        // An overlap would be counted twice and could hide a gap, so it is refused. Entries
        // skipped above keep a zero width and are passed over.
        for (std::size_t k = 0; k < q / 4; ++k)
            if (rects[k].w > 0 && SDL_HasIntersectionF(&rects[k], &r)) return false;
        rects[q / 4] = r;
        area += r.w * r.h;
    }
    // The rectangles are disjoint and lie on the screen, so they fill it when their areas add up
    // to its own: on 800 by 600, parts 500 and 300 wide at full height give 480,000.
    return area >= w * h;
}

bool SdlRenderDevice::fillFlatRects(std::span<const Vertex2D> vertices, std::span<const int> indices) {
    // Quads as two triangles fanned from their first corner, each an upright
    // rectangle (corners in any order) of one colour.
    if (vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    rects_.clear();
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const Vertex2D* v = &vertices[q];
        const int b = static_cast<int>(q);
        const int* i = &indices[q / 4 * 6];
        if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int k = 1; k < 4; ++k) {
            if (!(v[k].color == v[0].color)) return false;
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
        }
        // Opposite corners 0 and 2, the others on the remaining two.
        const auto at = [&](int k, float x, float y) { return v[k].position.x == x && v[k].position.y == y; };
        const bool diagonal = (at(0, x0, y0) && at(2, x1, y1)) || (at(0, x1, y1) && at(2, x0, y0)) ||
                              (at(0, x0, y1) && at(2, x1, y0)) || (at(0, x1, y0) && at(2, x0, y1));
        // Corners 1 and 3 must each share a side with corner 0 and must not coincide. With the
        // diagonal settled, that leaves the two remaining corners.
        const bool sides = (v[1].position.x == v[0].position.x || v[1].position.y == v[0].position.y) &&
                           (v[3].position.x == v[0].position.x || v[3].position.y == v[0].position.y) &&
                           !(v[1].position == v[3].position);
        if (!diagonal || !sides) return false;
        // The pixels whose centres lie inside, as the rasteriser takes them.
        const auto left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
        // Both edges are rounded and the size is taken from them, so neighbours sharing an edge at
        // 10.5 both use 11 and leave no gap.
        rects_.push_back({left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top});
    }
    SDL_Surface* frame = target();
    for (std::size_t r = 0; r < rects_.size(); ++r) {
        const Rgba& c = vertices[r * 4].color;
        const Uint8 alpha = toByte(c.a);
        if (alpha < 255 && frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888) {
            // SDL may still have earlier draws queued. They must reach the surface before its
            // pixels are changed directly, or they would land on top of this fill.
            SDL_RenderFlush(renderer_);
            SDL_Rect clip;
            SDL_RenderGetClipRect(renderer_, &clip);
            // Writing to the surface goes around SDL's clipping, so the clip rectangle is handed
            // over explicitly.
            blendFill(frame, rects_[r], SDL_RenderIsClipEnabled(renderer_) ? &clip : nullptr, toByte(c.r), toByte(c.g),
                      toByte(c.b), alpha);
            continue;
        }
        // An opaque colour replaces the pixel, so blending would just cost time.
        SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), alpha);
        if (rects_[r].w > 0 && rects_[r].h > 0) SDL_RenderFillRect(renderer_, &rects_[r]);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlRenderDevice::fillRows(const Bitmap& bitmap, std::span<const Vertex2D> vertices,
                               std::span<const int> indices) {
    if (!rowBands(vertices, indices)) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const auto h = static_cast<float>(bitmap.height);
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const Vertex2D* v = &vertices[q];
        const float top = v[0].position.y, bottom = v[3].position.y;
        const float t0 = v[0].uv.y * h, t1 = v[3].uv.y * h;
        // Screen rows for each texel row, negative when the texture is flipped. With ten texels
        // over 0..100, texel row 3 fills 30..40; flipped, t0 is 10, the value is -10 and the row
        // fills 60..70.
        const float perTexel = (bottom - top) / (t1 - t0);
        const int left = static_cast<int>(v[0].position.x), right = static_cast<int>(v[1].position.x);
        // Each texel row the quad shows, as the band of screen rows it covers.
        const int first = static_cast<int>(std::floor(std::min(t0, t1)));
        const int last = static_cast<int>(std::ceil(std::max(t0, t1)));
        for (int row = std::max(first, 0); row < std::min(last, bitmap.height); ++row) {
            const float ya = top + (static_cast<float>(row) - t0) * perTexel;
            const float yb = top + (static_cast<float>(row + 1) - t0) * perTexel;
            // Adjacent texel rows compute the same boundary and round it alike, so the bands meet
            // exactly. The clamp trims first and last rows that are shown in part.
            const int y0 = static_cast<int>(std::lround(std::clamp(std::min(ya, yb), top, bottom)));
            const int y1 = static_cast<int>(std::lround(std::clamp(std::max(ya, yb), top, bottom)));
            // When the texture is shrunk, some texel rows cover no screen row and are skipped.
            if (y1 <= y0) continue;
            const std::uint8_t* texel =
                &bitmap.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width) * 4];
            const Rgba& c = v[0].color;
            // The vertex colour multiplies the texel, as it does in a textured draw. Alpha is
            // fixed at 255 because the caller has already found the draw opaque.
            SDL_SetRenderDrawColor(renderer_, toByte(texel[0] / 255.0f * c.r), toByte(texel[1] / 255.0f * c.g),
                                   toByte(texel[2] / 255.0f * c.b), 255);
            const SDL_Rect band{left, y0, right - left, y1 - y0};
            SDL_RenderFillRect(renderer_, &band);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// The surface whose pixels can be read and written directly, or null for an accelerated window,
// which turns off holding and direct blending. The window's surface is asked for each time, as SDL
// replaces it when the window is resized.
SDL_Surface* SdlRenderDevice::target() const {
    if (surface_) return surface_;
    return software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

// True means the draw is queued and the caller must fill its slot through nextHeld; false means
// the caller must draw it now. Holding starts with a draw that covers the screen, since a replay
// has to rebuild pixels without knowing what was there before.
bool SdlRenderDevice::hold(FrameReuse::Draw draw, bool coversScreen) {
    if (!keepsStillPictures || !target()) return false;
    // A full list is drawn, which also ends holding. This draw then goes straight to the picture,
    // unless it covers the screen and starts a new list.
    if (heldDraws_.size() >= kMostHeld) drawHeld();
    if (coversScreen) {
        // What was held before lies under it: never seen, never drawn.
        dropHeld();
        holding_ = true;
    }
    if (!holding_) {
        // Drawn over the picture at once, which then matches no list.
        reuse_.forget();
        return false;
    }
    heldDraws_.push_back(draw);
    return true;
}

// Gives the slot that belongs to the last entry of heldDraws_. Slots outlive the frame so that
// their vectors keep their memory, and one is added just when the list outgrows them.
SdlRenderDevice::HeldDraw& SdlRenderDevice::nextHeld() {
    const std::size_t i = heldDraws_.size() - 1;
    if (i == held_.size()) held_.emplace_back();
    held_[i].drawn = false;
    return held_[i];
}

// Brings the picture up to date with the held list and ends holding. It either repaints the whole
// screen or, for each damaged box, restores the kept picture there and replays the draws that meet
// it. With no boxes nothing is painted.
void SdlRenderDevice::drawHeld() {
    if (heldDraws_.empty()) return;
    const FrameReuse::Box screen{0, 0, width(), height()};
    // How many leading draws the kept picture already contains; the replay starts after them.
    const std::size_t kept = keptFits() ? keptKeys_.size() : 0;
    const std::vector<FrameReuse::Box> parts = reuse_.damage(heldDraws_, pieces_, kept, screen);
    if (parts.size() == 1 && parts[0] == screen) {
        if (kept > 0) restorePicture({0, 0, screen.x1, screen.y1});
        // Drawn whole: what lies under the first change is kept, as the next
        // frame likely starts the same.
        const std::size_t same = reuse_.sameFirst(heldDraws_);
        // A new copy is worth making when more leading draws match than the old copy holds and
        // some draws still follow. With 12 draws, none kept and 9 matching, draws 0 to 8 are
        // painted, copied, and then the last three added.
        const bool keep = same > kept && same < heldDraws_.size();
        replayHeld(nullptr, kept, keep ? same : heldDraws_.size());
        if (keep) {
            keepPicture(same);
            replayHeld(nullptr, same, heldDraws_.size());
        }
    } else {
        for (const FrameReuse::Box& part : parts) {
            const SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
            // Restored before the replay, because the draws after the kept ones belong on top of
            // it.
            if (kept > 0) restorePicture(clip);
            SDL_RenderSetClipRect(renderer_, &clip);
            replayHeld(&clip, kept, heldDraws_.size());
        }
        // Draws made later in the frame must reach the whole screen again.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // Recorded before dropHeld empties the list; the next comparison is made against these draws.
    reuse_.shown(heldDraws_, screen);
    // Counts draws that were not repainted at all, whether the kept picture contained them or they
    // missed every damaged box.
    frame_.callsReused = static_cast<int>(
        std::count_if(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(heldDraws_.size()),
                      [](const HeldDraw& h) { return !h.drawn; }));
    // Draws after this in the frame go straight over the picture, so no art
    // is held past what has been drawn.
    dropHeld();
    holding_ = false;
}

// Draws the held entries from first up to but not including end. With a clip, entries whose box
// misses it are skipped; the caller has to set the same clip on the renderer.
void SdlRenderDevice::replayHeld(const SDL_Rect* clip, std::size_t first, std::size_t end) {
    const FrameReuse::Box part =
        clip ? FrameReuse::Box{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h} : FrameReuse::Box{};
    for (std::size_t i = first; i < end; ++i) {
        HeldDraw& held = held_[i];
        if (clip && !heldDraws_[i].box.meets(part)) continue;
        // Stays set once any part has needed this draw, so several damaged boxes still count it as
        // one repainted call.
        held.drawn = true;
        if (held.clear)
            renderClear(held.color);
        else
            render(held.bitmap, held.vertices, held.indices);
    }
}

// The kept picture can be used when it has the target's size and pixel format and its keys are the
// beginning of the current list, in the same order. One changed early draw makes it useless.
bool SdlRenderDevice::keptFits() const {
    const SDL_Surface* frame = target();
    if (!kept_ || keptKeys_.empty() || keptKeys_.size() > heldDraws_.size() || kept_->w != frame->w ||
        kept_->h != frame->h || kept_->format->format != frame->format->format)
        return false;
    for (std::size_t i = 0; i < keptKeys_.size(); ++i)
        if (keptKeys_[i] != heldDraws_[i].key) return false;
    return true;
}

// Call this when exactly the first `draws` held entries have been painted, since their keys are
// stored as the description of the copy. The flush makes sure the surface really contains them.
void SdlRenderDevice::keepPicture(std::size_t draws) {
    SDL_RenderFlush(renderer_);
    SDL_Surface* frame = target();
    // A copy of another size or format cannot take the frame's rows, so it is replaced.
    if (kept_ && (kept_->w != frame->w || kept_->h != frame->h || kept_->format->format != frame->format->format)) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
    if (!kept_) kept_ = SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, frame->format->format);
    if (!kept_) fail("cannot keep the frame's picture");
    copyPixels(frame, kept_, {0, 0, frame->w, frame->h});
    keptKeys_.clear();
    for (std::size_t i = 0; i < draws; ++i)
        keptKeys_.push_back(heldDraws_[i].key);
}

void SdlRenderDevice::restorePicture(const SDL_Rect& part) {
    // Draws still queued in SDL would otherwise be painted over the restored pixels later.
    SDL_RenderFlush(renderer_);
    copyPixels(kept_, target(), part);
}

void SdlRenderDevice::dropHeld() {
    // The slots stay for the next frame; the bitmaps they held go, so art
    // nobody draws any more is freed.
    for (std::size_t i = 0; i < heldDraws_.size(); ++i)
        held_[i].bitmap.reset();
    heldDraws_.clear();
    // The pieces name draws by index, so they lose their meaning with the list and must go at the
    // same time.
    pieces_.clear();
}

// Held draws are painted before the frame is shown. That also releases their bitmaps, so the purge
// afterwards can find those nobody else keeps. The statistics then move to lastFrame_ and start
// again from zero.
void SdlRenderDevice::present() {
    drawHeld();
    SDL_RenderPresent(renderer_);
    purgeDeadTextures();
    lastFrame_ = std::exchange(frame_, {});
}

void SdlRenderDevice::purgeDeadTextures() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.bitmap.expired()) return false;
        // The cache stores the texture as a plain pointer, so it must be destroyed before its
        // entry is removed.
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

Bitmap SdlRenderDevice::readPixels() {
    // Held draws are not in the picture yet, so they are painted first. Drawing may go on
    // afterwards, straight onto the picture until something covers the screen again.
    drawHeld();
    Bitmap frame;
    frame.width = width();
    frame.height = height();
    frame.source = "frame";
    frame.rgba.resize(static_cast<std::size_t>(frame.width) *
                      static_cast<std::size_t>(frame.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(),
                             frame.width * 4) != 0)
        fail("cannot read the frame's pixels");
    return frame;
}

} // namespace tavi
