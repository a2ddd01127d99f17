/*
 * Projects each world rectangle to the screen, lays a grid of lit corners over it and appends
 * triangles to a batch that goes to the device when the bitmap changes or the pass ends. begin
 * must come before draw, and end after the last draw, since the steps between read the view,
 * lights and masks through pointers that begin stores. draw leaves the current quad in grid_ and
 * withinScreen_, which the emit methods read. An undivided quad is first tried as a whole-pixel
 * rectangle, and falls back to the grid or to polygon clipping when it does not qualify.
 */
#include "platform/render/quad_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace tavi {
namespace {

// Light scales the colour channels but not alpha, so a sprite in the dark stays as opaque as one
// in the light.
Rgba lit(Rgba color, Rgba light) {
    return {color.r * light.r, color.g * light.g, color.b * light.b, color.a};
}

} // namespace

int ScreenSpan::cutTo(float size, std::array<ScreenSpan, 3>& parts) const {
    if (hi <= 0 || lo >= size) return 0;
    const float perPixel = (texelHi - texelLo) / (hi - lo);
    const float magnitude = std::abs(perPixel);
    const auto texelAt = [&](float pixel) { return texelLo + (pixel - lo) * perPixel; };
    const auto pixelAt = [&](float texel) { return lo + (texel - texelLo) / perPixel; };
    // Without a bitmap, or with texels smaller than pixels: at the edge itself.
    if (magnitude == 0 || magnitude > 1 + 1e-4f) {
        // The cut may fall inside a texel here: -5..15 showing texels 0 to 40, cut to size 10,
        // becomes 0..10 showing 10 to 30.
        const float a = std::max(lo, 0.0f), b = std::min(hi, size);
        parts[0] = {a, b, texelAt(a), texelAt(b)};
        return 1;
    }
    // The whole texel boundary at or beyond a pixel, going down or up the span.
    const float step = perPixel > 0 ? 1.0f : -1.0f;
    // The small slack keeps rounding error from moving a boundary by a whole texel: 2.9996 counts
    // as 3, not 2. In a flipped span texels fall as pixels rise, so floor and ceil change places.
    const auto boundaryBefore = [&](float pixel) {
        const float t = texelAt(pixel);
        return step > 0 ? std::floor(t + 1e-3f) : std::ceil(t - 1e-3f);
    };
    const auto boundaryAfter = [&](float pixel) {
        const float t = texelAt(pixel);
        return step > 0 ? std::ceil(t - 1e-3f) : std::floor(t + 1e-3f);
    };
    if (magnitude > 1 - 1e-4f) {
        // One texel a pixel: the boundaries are the screen's edges.
        const float t0 = lo < 0 ? boundaryBefore(0) : texelLo, t1 = hi > size ? boundaryAfter(size) : texelHi;
        // The pixel ends are worked out again from the whole texels, so both ranges keep the same
        // length: with lo at -3 and texels from 0, the part starts at pixel 0 with texel 3.
        parts[0] = {pixelAt(t0), pixelAt(t1), t0, t1};
        return parts[0].hi > parts[0].lo ? 1 : 0;
    }
    // Texels larger than pixels: the texels cut by an edge become parts of
    // their own, one texel wide, so no part reaches past the screen.
    ScreenSpan middle = *this;
    std::optional<ScreenSpan> head, tail;
    if (lo < 0) {
        const float outer = boundaryBefore(0), inner = outer + step;
        // One texel reaches across the entire screen, so head and tail would be the same texel; it
        // is returned as a single part.
        if (pixelAt(inner) >= size) {
            parts[0] = {0, size, outer, inner};
            return 1;
        }
        // The inner boundary is rounded to a whole pixel and the middle starts at that same pixel,
        // so the two parts meet without a gap or an overlap.
        head = ScreenSpan{0, std::round(pixelAt(inner)), outer, inner};
        middle.lo = head->hi;
        middle.texelLo = inner;
    }
    if (hi > size) {
        const float outer = boundaryAfter(size), inner = outer - step;
        tail = ScreenSpan{std::max(std::round(pixelAt(inner)), 0.0f), size, inner, outer};
        middle.hi = tail->lo;
        middle.texelHi = inner;
    }
    int n = 0;
    if (head) parts[n++] = *head;
    // When the head and tail texels are neighbours nothing lies between them, and the empty middle
    // is left out. The parts stay in order from low to high pixels.
    if (middle.hi > middle.lo) parts[n++] = middle;
    if (tail) parts[n++] = *tail;
    return n;
}

// The four arguments are kept as pointers, so they must stay alive until end. The screen piece is
// rebuilt here because it depends on the view's origin and size.
void QuadPainter::begin(RenderDevice& device, const View& view, const LightField& lights,
                        const MaskSet& masks) {
    device_ = &device;
    view_ = &view;
    lights_ = &lights;
    masks_ = &masks;
    const Vec2 o = view.origin;
    screen_.corners = {o, {o.x + view.width, o.y}, {o.x + view.width, o.y + view.height}, {o.x, o.y + view.height}};
    // Needed before the clipper uses the piece: it puts the corners in the required winding and
    // fills the bounding box.
    screen_.normalize();
    batchBitmap_.reset();
    vertices_.clear();
    indices_.clear();
}

// Dropping the reference after the flush means the painter does not keep the last bitmap alive
// between passes.
void QuadPainter::end() {
    flush();
    batchBitmap_.reset();
}

// Indices count from the start of vertices_, so both lists must be emptied together. Clearing
// keeps their capacity for the next batch.
void QuadPainter::flush() {
    if (!indices_.empty()) device_->drawTriangles(batchBitmap_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

// Call this before appending a quad's vertices: what is pending belongs to the old bitmap and has
// to be sent with it. Quads without a bitmap form batches of their own, under a null reference.
void QuadPainter::useBitmap(const BitmapRef& bitmap) {
    if (bitmap == batchBitmap_) return;
    flush();
    batchBitmap_ = bitmap;
}

void QuadPainter::draw(const WorldQuad& q) {
    // With straight-alpha blending such a quad would leave the picture unchanged, so no work is
    // spent on it.
    if (q.color.a <= 0) return;
    const auto corners = q.rect.corners();
    std::array<Vec3, 4> world;
    std::array<Vec2, 4> screen;
    for (std::size_t i = 0; i < 4; ++i) {
        world[i] = q.toWorld.transformPoint(Vec3{corners[i]});
        screen[i] = view_->toScreen(world[i]);
    }
    // Off screen, or seen edge on (turned a quarter about x or y).
    const auto [minX, maxX] = std::minmax({screen[0].x, screen[1].x, screen[2].x, screen[3].x});
    const auto [minY, maxY] = std::minmax({screen[0].y, screen[1].y, screen[2].y, screen[3].y});
    // The view may sit between bars: its rectangle starts at its origin.
    const Vec2 o = view_->origin;
    const float viewRight = o.x + view_->width, viewBottom = o.y + view_->height;
    if (maxX <= o.x || maxY <= o.y || minX >= viewRight || minY >= viewBottom) return;
    // Tells the emit methods whether clipping to the screen can be skipped for this quad.
    withinScreen_ = minX >= o.x && minY >= o.y && maxX <= viewRight && maxY <= viewBottom;
    if (std::abs(Cross(screen[1] - screen[0], screen[3] - screen[0])) < 1e-6f) return;

    MaskInteraction interaction = q.maskInteraction;
    if (interaction != MaskInteraction::None) {
        // With no mask pieces, a quad shown inside masks has nothing to show, while one shown
        // outside them is whole and can take the unmasked path.
        masks_->piecesFor(q.sortingOrder, pieces_);
        if (pieces_.empty()) {
            if (interaction == MaskInteraction::VisibleInsideMask) return;
            interaction = MaskInteraction::None;
        }
    }

    // Corners 1 and 3 each differ from corner 0 by one side, so these are the quad's two edge
    // vectors.
    const Vec3 wx = world[1] - world[0], wy = world[3] - world[0];
    int columns = 1, rows = 1;
    bool shadeCorners = false;
    Rgba color = q.color;
    if (q.material == SpriteMaterial::Lit) {
        const auto [wMinX, wMaxX] = std::minmax({world[0].x, world[1].x, world[2].x, world[3].x});
        const auto [wMinY, wMaxY] = std::minmax({world[0].y, world[1].y, world[2].y, world[3].y});
        const float fade = lights_->narrowestFadeOver({wMinX, wMinY}, {wMaxX, wMaxY});
        // An infinite fade is taken as light that does not vary across the quad's bounds, so one
        // sample at their centre serves the whole quad and no grid is needed.
        if (std::isinf(fade)) {
            color = lit(color, lights_->at({(wMinX + wMaxX) * 0.5f, (wMinY + wMaxY) * 0.5f}));
        } else {
            // The cell side in world units. With a fade of 2 units and 100 pixels a unit it is
            // max(0.5, 0.08) = 0.5, so a side 3.2 units long gets 7 cells. The clamp below gives
            // at least one cell even to a side with no length in x and y.
            const float step = std::max(fade * 0.25f, kMinCellPixels / view_->pixelsPerUnit);
            const auto cells = [&](Vec3 side) {
                return std::clamp(static_cast<int>(std::ceil(side.xy().magnitude() / step)), 1,
                                  kMaxCells);
            };
            columns = cells(wx);
            rows = cells(wy);
            shadeCorners = true;
        }
    }

    // The quad is affine on screen and in the world, so grid corners follow
    // from two edge vectors.
    grid_.clear();
    const Vec2 sx = screen[1] - screen[0], sy = screen[3] - screen[0];
    // Corners are stored row by row, columns + 1 to a row, so corner (i, j) is at j * (columns +
    // 1) + i. The emit methods rely on this layout.
    for (int j = 0; j <= rows; ++j) {
        const float fy = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            const float fx = static_cast<float>(i) / static_cast<float>(columns);
            // The light is looked up at the corner's world position, while the vertex itself is
            // placed in screen pixels.
            const Rgba c =
                shadeCorners ? lit(color, lights_->at((world[0] + wx * fx + wy * fy).xy())) : color;
            grid_.push_back({screen[0] + sx * fx + sy * fy, c, q.rect.uvAt(fx, fy)});
        }
    }

    // Must come before the emit calls, which take the texture's size from batchBitmap_ as well as
    // append to its batch.
    useBitmap(q.bitmap);
    if (interaction != MaskInteraction::None) {
        // The rectangle methods read grid_ as exactly four corners, so the cell count is tested
        // first. When they return false they have appended nothing, and the fallback draws the
        // quad once.
        if (columns * rows > 1 || !emitMaskedRect(interaction)) emitClipped(columns, rows, interaction);
    }
    else if (columns * rows > 1 || !emitScreenRect())
        emitGrid(columns, rows);
}

std::optional<ScreenRect> QuadPainter::screenRect() const {
    // The corners are min, min + x side, min + y side, opposite.
    const Vec2 a = grid_[0].position, b = grid_[1].position, c = grid_[2].position;
    const auto same = [](float u, float v) { return std::abs(u - v) < 1e-3f; };
    // Accepts sides along the screen's axes in either arrangement, so flips and quarter turns
    // pass, within a thousandth of a pixel.
    if (!((same(a.y, b.y) && same(a.x, c.x)) || (same(a.x, b.x) && same(a.y, c.y)))) return std::nullopt;
    const float loX = std::min({a.x, b.x, c.x}), hiX = std::max({a.x, b.x, c.x});
    const float loY = std::min({a.y, b.y, c.y}), hiY = std::max({a.y, b.y, c.y});
    ScreenRect r{};
    r.left = std::round(loX);
    // The far edge comes from the rounded size, not from rounding its own position, so the width
    // does not flicker as a sprite moves: 0.4 to 10.6 becomes 0 to 10, where rounding both ends
    // would give 11 pixels.
    r.right = r.left + std::round(hiX - loX);
    r.top = std::round(loY);
    r.bottom = r.top + std::round(hiY - loY);
    // Finds the vertex in a given quarter of the box. Searching by position lets the colours and
    // texture coordinates follow their corner however the quad is flipped or turned.
    const auto corner = [&](bool atLeft, bool atTop) {
        for (const Vertex2D& v : grid_)
            if ((v.position.x - loX < hiX - v.position.x) == atLeft &&
                (v.position.y - loY < hiY - v.position.y) == atTop)
                return v;
        return grid_[0];
    };
    r.topLeft = corner(true, true);
    r.topRight = corner(false, true);
    r.bottomRight = corner(false, false);
    r.bottomLeft = corner(true, false);
    return r;
}

void QuadPainter::emitQuad(const std::array<Vertex2D, 4>& quad) {
    // Clockwise from the top left: the order the software renderer recognises
    // as a rectangle and copies instead of rasterising two triangles.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    // The SDL device's row fill, flat fill and screen-cover test look for exactly this index
    // pattern, so changing it would turn those paths off.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// True means the quad has been dealt with, even when the cuts leave no part to draw; every false
// return comes before the first vertex is appended.
bool QuadPainter::emitScreenRect() {
    const std::optional<ScreenRect> rect = screenRect();
    if (!rect) return false;
    const float left = rect->left, right = rect->right, top = rect->top, bottom = rect->bottom;
    const Vertex2D &topLeft = rect->topLeft, &topRight = rect->topRight;
    const Vertex2D &bottomRight = rect->bottomRight, &bottomLeft = rect->bottomLeft;
    // Without a bitmap both sizes are 0, so the spans have no texels, cutTo cuts at the screen's
    // edge, and the texture coordinates come out as 0.
    const float texW = batchBitmap_ ? static_cast<float>(batchBitmap_->width) : 0;
    const float texH = batchBitmap_ ? static_cast<float>(batchBitmap_->height) : 0;
    // The renderer mirrors an enlarged quad after scaling it, in rounding of
    // its own that cut pieces would not match: one of moderate size is sent
    // whole, as its temporary surface stays small.
    const bool mirrored = topLeft.uv.x > topRight.uv.x || topLeft.uv.y > bottomLeft.uv.y;
    // The half pixel absorbs the rounding of the size: 64 texels on 64 pixels are not enlarged, on
    // 65 they are.
    const bool enlarged = right - left > std::abs(topRight.uv.x - topLeft.uv.x) * texW + 0.5f ||
                          bottom - top > std::abs(bottomLeft.uv.y - topLeft.uv.y) * texH + 0.5f;
    const bool moderate = (right - left) * (bottom - top) <= 4 * view_->width * view_->height;
    if (withinScreen_ || (mirrored && enlarged && moderate)) {
        emitQuad({{{{left, top}, topLeft.color, topLeft.uv},
                   {{right, top}, topRight.color, topRight.uv},
                   {{right, bottom}, bottomRight.color, bottomRight.uv},
                   {{left, bottom}, bottomLeft.color, bottomLeft.uv}}});
        return true;
    }
    // Across the screen's edge: cut in texels, so that cuts fall between
    // texels and the part kept is drawn at the scale of the whole. A quad
    // turned a quarter (texture axes across the screen's) or shaded per
    // corner is cut as a polygon instead.
    const bool turned = std::abs(topLeft.uv.y - topRight.uv.y) > 1e-6f;
    const bool flat = topLeft.color == topRight.color && topLeft.color == bottomRight.color &&
                      topLeft.color == bottomLeft.color;
    if (turned || !flat) return false;
    // Spans are cut in the view's own pixels, from its origin.
    const Vec2 o = view_->origin;
    // A flipped quad gives a span whose texelLo is above its texelHi, which cutTo handles through
    // the sign of its scale.
    const ScreenSpan x{left - o.x, right - o.x, topLeft.uv.x * texW, bottomRight.uv.x * texW};
    const ScreenSpan y{top - o.y, bottom - o.y, topLeft.uv.y * texH, bottomRight.uv.y * texH};
    std::array<ScreenSpan, 3> columns, rows;
    // Columns and rows are cut independently and combined below, which makes at most nine
    // rectangles.
    const int columnCount = x.cutTo(view_->width, columns), rowCount = y.cutTo(view_->height, rows);
    // A hundredth of a texel in, as the renderer truncates texel coordinates.
    const auto uv = [](float texel, float size) {
        // The min stops the nudge at the bitmap's far edge: of 64 texels, boundary 32 becomes
        // 32.01 / 64, while boundary 64 stays at 1.
        return size > 0 ? std::min(texel + 0.01f, size) / size : 0.0f;
    };
    const Rgba color = topLeft.color;
    for (int j = 0; j < rowCount; ++j)
        for (int i = 0; i < columnCount; ++i) {
            const ScreenSpan& c = columns[static_cast<std::size_t>(i)];
            const ScreenSpan& r = rows[static_cast<std::size_t>(j)];
            const float u0 = uv(c.texelLo, texW), u1 = uv(c.texelHi, texW);
            const float v0 = uv(r.texelLo, texH), v1 = uv(r.texelHi, texH);
            const float x0 = o.x + c.lo, x1 = o.x + c.hi, y0 = o.y + r.lo, y1 = o.y + r.hi;
            emitQuad({{{{x0, y0}, color, {u0, v0}},
                       {{x1, y0}, color, {u1, v0}},
                       {{x1, y1}, color, {u1, v1}},
                       {{x0, y1}, color, {u0, v1}}}});
        }
    return true;
}

// Within the screen, neighbouring cells share grid corners: 4 by 3 cells take 20 vertices instead
// of 48. Across the edge, cells go out separately, since clipping can give each its own corners.
void QuadPainter::emitGrid(int columns, int rows) {
    if (!withinScreen_) {
        const auto row = static_cast<std::size_t>(columns + 1);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const std::size_t a = static_cast<std::size_t>(j) * row + static_cast<std::size_t>(i);
                // Row order is turned into order around the cell; taken as stored, the outline
                // would cross itself.
                emitOnScreen({grid_[a], grid_[a + 1], grid_[a + row + 1], grid_[a + row]});
            }
        return;
    }
    // Taken before the insert, so that the grid's indices are shifted past the vertices already in
    // the batch.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), grid_.begin(), grid_.end());
    const int row = columns + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
}

namespace {

// How a tile lies against the mask pieces: clear of all of them, wholly
// inside one, or crossed by an edge.
enum class TileCover { Clear, Covered, Cut };

// Together with the box test, this checks for a separating line along the sides of both shapes. A
// tile is apart when its four corners lie on the outer side of one piece edge, and inside when
// they lie on the inner side of every edge. A tile covered by two pieces jointly, but by neither
// alone, counts as Cut and is left to the clipper.
TileCover coverOf(Vec2 lo, Vec2 hi, std::span<const ConvexPiece* const> pieces) {
    const std::array<Vec2, 4> corners{lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}};
    bool cut = false;
    for (const ConvexPiece* piece : pieces) {
        if (hi.x <= piece->min.x || lo.x >= piece->max.x || hi.y <= piece->min.y || lo.y >= piece->max.y) continue;
        bool inside = true, apart = false;
        const std::size_t n = piece->corners.size();
        for (std::size_t i = 0; i < n && !apart; ++i) {
            const Vec2 a = piece->corners[i], edge = piece->corners[(i + 1) % n] - a;
            bool allOut = true;
            for (const Vec2& c : corners) {
                const float side = Cross(edge, c - a);
                inside = inside && side >= 0;
                allOut = allOut && side <= 0;
            }
            apart = allOut;
        }
        if (inside) return TileCover::Covered;
        cut = cut || !apart;
    }
    return cut ? TileCover::Cut : TileCover::Clear;
}

} // namespace

bool QuadPainter::emitMaskedRect(MaskInteraction interaction) {
    const std::optional<ScreenRect> rect = screenRect();
    if (!rect || !batchBitmap_) return false;
    const ScreenRect& r = *rect;
    const Vertex2D &tl = r.topLeft, &tr = r.topRight, &bl = r.bottomLeft;
    const bool flat = tl.color == tr.color && tl.color == r.bottomRight.color && tl.color == bl.color;
    const bool turned = std::abs(tl.uv.y - tr.uv.y) > 1e-6f || std::abs(tl.uv.x - bl.uv.x) > 1e-6f;
    // Cut at any pixel, the parts of a scaled quad would not keep its scale.
    const auto oneToOne = [](float texels, float pixels) { return std::abs(texels - pixels) < 1e-2f; };
    // Both sides must match their texel count to within a hundredth; anything else is left to
    // emitClipped.
    if (!flat || turned || !oneToOne(std::abs(tr.uv.x - tl.uv.x) * static_cast<float>(batchBitmap_->width), r.right - r.left) ||
        !oneToOne(std::abs(bl.uv.y - tl.uv.y) * static_cast<float>(batchBitmap_->height), r.bottom - r.top))
        return false;
    // The part on screen; the view's edges lie on whole pixels.
    const Vec2 o = view_->origin;
    const float x0 = std::max(r.left, std::round(o.x)), x1 = std::min(r.right, std::round(o.x + view_->width));
    const float y0 = std::max(r.top, std::round(o.y)), y1 = std::min(r.bottom, std::round(o.y + view_->height));
    // Nothing is visible, but the quad is dealt with; false would send it on to emitClipped.
    if (x1 <= x0 || y1 <= y0) return true;
    // The pieces' box on whole pixels: outside it, all or nothing is drawn.
    Vec2 lo{x1, y1}, hi{x0, y0};
    for (const ConvexPiece* piece : pieces_) {
        lo = {std::min(lo.x, std::floor(piece->min.x)), std::min(lo.y, std::floor(piece->min.y))};
        hi = {std::max(hi.x, std::ceil(piece->max.x)), std::max(hi.y, std::ceil(piece->max.y))};
    }
    // hi is kept from falling below lo, so a mask beside the visible part shrinks to an empty box
    // and the strips below still cover the whole part.
    lo = {std::clamp(lo.x, x0, x1), std::clamp(lo.y, y0, y1)};
    hi = {std::clamp(hi.x, lo.x, x1), std::clamp(hi.y, lo.y, y1)};
    const bool outside = interaction == MaskInteraction::VisibleOutsideMask;
    if (outside) {
        // The upper and lower strips take the full width and the side strips just the height
        // between, so no pixel is blended twice. For a quad 0..100 each way and a box 30..60 by
        // 20..50, they cover 2000 + 5000 + 900 + 1200 pixels, which is the quad less the box's
        // 900.
        emitRectOf(r, x0, y0, x1, lo.y);
        emitRectOf(r, x0, hi.y, x1, y1);
        emitRectOf(r, x0, lo.y, lo.x, hi.y);
        emitRectOf(r, hi.x, lo.y, x1, hi.y);
    }
    // Within the box, halved on the tile grid until each part is clear of
    // the mask, inside one piece, or a tile its edge crosses: a light larger
    // than the screen costs a few tests, not one a tile.
    const auto tile = static_cast<float>(kMaskTile);
    // Three corners fix the texture coordinates of an upright quad; the colour is the same
    // throughout, as checked above.
    const auto vertexAt = [&](float x, float y) {
        const float fx = (x - r.left) / (r.right - r.left), fy = (y - r.top) / (r.bottom - r.top);
        return Vertex2D{{x, y}, tl.color, tl.uv + (tr.uv - tl.uv) * fx + (bl.uv - tl.uv) * fy};
    };
    std::vector<std::array<float, 4>> parts{{lo.x, lo.y, hi.x, hi.y}};
    while (!parts.empty()) {
        const auto [px0, py0, px1, py1] = parts.back();
        parts.pop_back();
        // Removes the empty box left when the mask does not reach the visible part.
        if (px1 <= px0 || py1 <= py0) continue;
        const TileCover cover = coverOf({px0, py0}, {px1, py1}, pieces_);
        if (cover == (outside ? TileCover::Clear : TileCover::Covered)) {
            emitRectOf(r, px0, py0, px1, py1);
            continue;
        }
        // The opposite cover for this interaction: the part is hidden, so it is dropped.
        if (cover != TileCover::Cut) continue;
        const float w = px1 - px0, h = py1 - py0;
        if (w > tile || h > tile) {
            const bool across = w >= h;
            const float from = across ? px0 : py0, size = across ? w : h;
            // About half the longer side, rounded up to whole tiles: 100 pixels split into 64 and
            // 36, and 17 into 16 and 1. As the side is longer than a tile, the cut lies strictly
            // inside it and the halving ends.
            const float cut = from + tile * std::ceil(size / tile * 0.5f);
            if (across) {
                parts.push_back({px0, py0, cut, py1});
                parts.push_back({cut, py0, px1, py1});
            } else {
                parts.push_back({px0, py0, px1, cut});
                parts.push_back({px0, cut, px1, py1});
            }
            continue;
        }
        clipped_.clear();
        const ClipPolygon cell{vertexAt(px0, py0), vertexAt(px1, py0), vertexAt(px1, py1), vertexAt(px0, py1)};
        if (outside)
            clipper_.keepOutside(cell, pieces_, clipped_);
        else
            clipper_.keepInside(cell, pieces_, clipped_);
        // These parts were already cut to the screen, so they skip emitOnScreen.
        for (const ClipPolygon& p : clipped_)
            emitPolygon(p);
    }
    return true;
}

void QuadPainter::emitRectOf(const ScreenRect& r, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const Vertex2D &tl = r.topLeft, &tr = r.topRight, &bl = r.bottomLeft;
    const float texW = static_cast<float>(batchBitmap_->width), texH = static_cast<float>(batchBitmap_->height);
    // In texels, a hundredth of a texel in, as the renderer truncates texel
    // coordinates.
    const auto u = [&](float x) {
        // Linear from left to right, so it also runs backwards for a flip. For a quad at 10..74
        // showing 64 texels, x = 26 gives texel 16 and the coordinate 16.01 / 64.
        const float texel = (tl.uv.x + (tr.uv.x - tl.uv.x) * (x - r.left) / (r.right - r.left)) * texW;
        return std::min(texel + 0.01f, texW) / texW;
    };
    const auto v = [&](float y) {
        const float texel = (tl.uv.y + (bl.uv.y - tl.uv.y) * (y - r.top) / (r.bottom - r.top)) * texH;
        return std::min(texel + 0.01f, texH) / texH;
    };
    const Rgba c = tl.color;
    emitQuad({{{{x0, y0}, c, {u(x0), v(y0)}},
               {{x1, y0}, c, {u(x1), v(y0)}},
               {{x1, y1}, c, {u(x1), v(y1)}},
               {{x0, y1}, c, {u(x0), v(y1)}}}});
}

// Cuts each cell by the mask first and by the screen second. It takes quads of any angle, scale or
// shading, as the clipper interpolates the attributes at new corners.
void QuadPainter::emitClipped(int columns, int rows, MaskInteraction interaction) {
    const auto row = static_cast<std::size_t>(columns + 1);
    ClipPolygon cell(4);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const std::size_t a = static_cast<std::size_t>(j) * row + static_cast<std::size_t>(i);
            cell = {grid_[a], grid_[a + 1], grid_[a + row + 1], grid_[a + row]};
            clipped_.clear();
            if (interaction == MaskInteraction::VisibleInsideMask)
                clipper_.keepInside(cell, pieces_, clipped_);
            else
                clipper_.keepOutside(cell, pieces_, clipped_);
            for (const ClipPolygon& p : clipped_)
                emitOnScreen(p);
        }
}

// Needs at least one corner. Its result goes to onScreen_ and not clipped_, because emitClipped is
// still walking through clipped_ when it calls this.
void QuadPainter::emitOnScreen(const ClipPolygon& polygon) {
    Vec2 lo = polygon[0].position, hi = lo;
    for (const Vertex2D& v : polygon) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    const Vec2 o = view_->origin;
    const float viewRight = o.x + view_->width, viewBottom = o.y + view_->height;
    if (hi.x <= o.x || hi.y <= o.y || lo.x >= viewRight || lo.y >= viewBottom) return;
    if (lo.x >= o.x && lo.y >= o.y && hi.x <= viewRight && hi.y <= viewBottom) {
        emitPolygon(polygon);
        return;
    }
    onScreen_.clear();
    const ConvexPiece* screen = &screen_;
    clipper_.keepInside(polygon, {&screen, 1}, onScreen_);
    for (const ClipPolygon& p : onScreen_)
        emitPolygon(p);
}

// A fan from the first corner covers a convex polygon: five corners give three triangles. Four
// corners give the same index pattern as emitQuad.
void QuadPainter::emitPolygon(const ClipPolygon& polygon) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

} // namespace tavi
