#include "platform/render/quad_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavi {
namespace {

Rgba lit(Rgba color, Rgba light) {
    return {color.r * light.r, color.g * light.g, color.b * light.b, color.a};
}

} // namespace

void QuadPainter::begin(RenderDevice& device, const View& view, const LightField& lights,
                        const MaskSet& masks) {
    device_ = &device;
    view_ = &view;
    lights_ = &lights;
    masks_ = &masks;
    batchBitmap_.reset();
    vertices_.clear();
    indices_.clear();
}

void QuadPainter::end() {
    flush();
    batchBitmap_.reset();
}

void QuadPainter::flush() {
    if (!indices_.empty()) device_->drawTriangles(batchBitmap_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

void QuadPainter::useBitmap(const BitmapRef& bitmap) {
    if (bitmap == batchBitmap_) return;
    flush();
    batchBitmap_ = bitmap;
}

void QuadPainter::draw(const WorldQuad& q) {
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
    const Vec2 o = view_->origin;
    if (maxX <= o.x || maxY <= o.y || minX >= o.x + view_->width || minY >= o.y + view_->height) return;
    if (std::abs(Cross(screen[1] - screen[0], screen[3] - screen[0])) < 1e-6f) return;

    MaskInteraction interaction = q.maskInteraction;
    if (interaction != MaskInteraction::None) {
        masks_->piecesFor(q.sortingOrder, pieces_);
        if (pieces_.empty()) {
            if (interaction == MaskInteraction::VisibleInsideMask) return;
            interaction = MaskInteraction::None;
        }
    }

    const Vec3 wx = world[1] - world[0], wy = world[3] - world[0];
    int columns = 1, rows = 1;
    bool shadeCorners = false;
    Rgba color = q.color;
    if (q.material == SpriteMaterial::Lit) {
        const auto [wMinX, wMaxX] = std::minmax({world[0].x, world[1].x, world[2].x, world[3].x});
        const auto [wMinY, wMaxY] = std::minmax({world[0].y, world[1].y, world[2].y, world[3].y});
        const float fade = lights_->narrowestFadeOver({wMinX, wMinY}, {wMaxX, wMaxY});
        if (std::isinf(fade)) {
            color = lit(color, lights_->at({(wMinX + wMaxX) * 0.5f, (wMinY + wMaxY) * 0.5f}));
        } else {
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
    for (int j = 0; j <= rows; ++j) {
        const float fy = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            const float fx = static_cast<float>(i) / static_cast<float>(columns);
            const Rgba c =
                shadeCorners ? lit(color, lights_->at((world[0] + wx * fx + wy * fy).xy())) : color;
            grid_.push_back({screen[0] + sx * fx + sy * fy, c, q.rect.uvAt(fx, fy)});
        }
    }

    useBitmap(q.bitmap);
    if (interaction != MaskInteraction::None)
        emitClipped(columns, rows, interaction);
    else if (columns * rows > 1 || !emitScreenRect())
        emitGrid(columns, rows);
}

bool QuadPainter::emitScreenRect() {
    // The corners are min, min + x side, min + y side, opposite.
    const Vec2 a = grid_[0].position, b = grid_[1].position, c = grid_[2].position;
    const auto same = [](float u, float v) { return std::abs(u - v) < 1e-3f; };
    if (!((same(a.y, b.y) && same(a.x, c.x)) || (same(a.x, b.x) && same(a.y, c.y)))) return false;
    const float loX = std::min({a.x, b.x, c.x}), hiX = std::max({a.x, b.x, c.x});
    const float loY = std::min({a.y, b.y, c.y}), hiY = std::max({a.y, b.y, c.y});
    const float left = std::round(loX), right = left + std::round(hiX - loX);
    const float top = std::round(loY), bottom = top + std::round(hiY - loY);
    const auto corner = [&](float x, float y) {
        for (const Vertex2D& v : grid_)
            if ((v.position.x - loX < hiX - v.position.x) == (x == left) &&
                (v.position.y - loY < hiY - v.position.y) == (y == top))
                return Vertex2D{{x, y}, v.color, v.uv};
        return grid_[0];
    };
    // Clockwise from the top left: the order the software renderer recognises
    // as a rectangle and copies instead of rasterising two triangles.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {corner(left, top), corner(right, top), corner(right, bottom),
                                       corner(left, bottom)});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return true;
}

void QuadPainter::emitGrid(int columns, int rows) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), grid_.begin(), grid_.end());
    const int row = columns + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
}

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
                emitPolygon(p);
        }
}

void QuadPainter::emitPolygon(const ClipPolygon& polygon) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

} // namespace tavi
