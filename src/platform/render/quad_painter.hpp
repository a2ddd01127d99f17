#pragma once
// Turns sprite rectangles placed in the world into device triangles: the
// projection, the 2D lights of lit quads, the mask clipping and the batching
// of consecutive quads that share a bitmap into one device call.

#include "platform/render/light_field.hpp"
#include "platform/render/mask_set.hpp"
#include "platform/render/polygon_clipper.hpp"
#include "platform/render/render_device.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/view.hpp"

#include <array>
#include <optional>
#include <vector>

namespace tavi {

// One sprite rectangle to draw.
struct WorldQuad {
    // The rectangle's space to world.
    const Affine& toWorld;
    const SpriteQuad& rect;
    const BitmapRef& bitmap;
    Rgba color;
    SpriteMaterial material;
    MaskInteraction maskInteraction;
    int sortingOrder;
};

// One side of a screen rectangle: its pixel range and the texels shown at
// its ends (in either order: a flip runs them backwards).
struct ScreenSpan {
    float lo, hi;
    float texelLo, texelHi;

    // The span cut to 0..size, as parts that keep the scale of the whole:
    // cuts fall between texels, and where a texel is larger than a pixel,
    // the texel an edge cuts is a part of its own, drawn up to the edge.
    // Returns how many parts there are (0 when nothing is on screen).
    int cutTo(float size, std::array<ScreenSpan, 3>& parts) const;
};

// A quad square to the screen, its corners put on whole pixels and its size
// rounded once; the corner vertices keep their colours and texture
// coordinates.
struct ScreenRect {
    float left, top, right, bottom;
    Vertex2D topLeft, topRight, bottomRight, bottomLeft;
};

class QuadPainter {
public:
    // Masked quads are halved down to tiles of this many pixels a side:
    // those the mask's edge crosses are rasterised as triangles.
    static constexpr int kMaskTile = 16;

    // A lit quad under a point light is cut into a grid whose cells span at
    // most a quarter of the light's fade, but no fewer than kMinCellPixels
    // and no more than kMaxCells along a side, so the light shades it smoothly.
    static constexpr float kMinCellPixels = 8;
    static constexpr int kMaxCells = 64;

    void begin(RenderDevice& device, const View& view, const LightField& lights,
               const MaskSet& masks);
    void draw(const WorldQuad& quad);
    // Sends what is still batched.
    void end();

private:
    void useBitmap(const BitmapRef& bitmap);
    void flush();
    // The current single quad as a ScreenRect, when it is square to the screen.
    std::optional<ScreenRect> screenRect() const;
    // A single quad square to the screen, its corners put on whole pixels and
    // its size rounded once, so 1:1 art stays crisp and the software renderer
    // copies it unscaled. False for any other quad.
    bool emitScreenRect();
    // A single quad square to the screen at one texel a pixel, cut by masks:
    // what lies wholly outside (or, showing inside, wholly inside) the mask
    // goes as upright rectangles, which the software renderer copies, and
    // only tiles the mask's edge crosses are cut as polygons: its triangles
    // cost about ten times as much a pixel, and the long thin slices of a
    // whole quad have made it read past the bitmap. False for any other quad.
    bool emitMaskedRect(MaskInteraction interaction);
    // An upright rectangle of the current quad, x0..x1 by y0..y1 in whole
    // pixels, clockwise from the top left.
    void emitRectOf(const ScreenRect& rect, float x0, float y0, float x1, float y1);
    void emitQuad(const std::array<Vertex2D, 4>& corners);
    void emitGrid(int columns, int rows);
    void emitClipped(int columns, int rows, MaskInteraction interaction);
    // A polygon cut to the screen when it crosses its edge.
    void emitOnScreen(const ClipPolygon& polygon);
    void emitPolygon(const ClipPolygon& polygon);

    RenderDevice* device_ = nullptr;
    const View* view_ = nullptr;
    const LightField* lights_ = nullptr;
    const MaskSet* masks_ = nullptr;

    BitmapRef batchBitmap_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;

    // The current quad's corner grid, rows from its min corner.
    std::vector<Vertex2D> grid_;
    PolygonClipper clipper_;
    std::vector<const ConvexPiece*> pieces_;
    std::vector<ClipPolygon> clipped_;
    // The screen as a piece, and whether the current quad lies within it.
    ConvexPiece screen_;
    bool withinScreen_ = true;
    std::vector<ClipPolygon> onScreen_;
};

} // namespace tavi
