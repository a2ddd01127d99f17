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

class QuadPainter {
public:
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
    // A single quad square to the screen, its corners put on whole pixels and
    // its size rounded once, so 1:1 art stays crisp and the software renderer
    // copies it unscaled. False for any other quad.
    bool emitScreenRect();
    void emitGrid(int columns, int rows);
    void emitClipped(int columns, int rows, MaskInteraction interaction);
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
};

} // namespace tavi
