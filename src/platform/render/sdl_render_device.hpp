#pragma once
// The render device over SDL_Renderer. A window gets an accelerated renderer
// with vsync when the system offers one; offscreen drawing uses SDL's
// software renderer on a plain surface, so its pixels are exact and the same
// on every run and machine.

#include "platform/render/frame_reuse.hpp"
#include "platform/render/opaque_core.hpp"
#include "platform/render/render_device.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;

namespace tavi {

class SdlRenderDevice final : public RenderDevice {
public:
    // Draws into the window, which must outlive the device.
    explicit SdlRenderDevice(SDL_Window* window);
    // A w x h surface in memory; needs no window and no video subsystem.
    static std::unique_ptr<SdlRenderDevice> offscreen(int width, int height);

    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;
    ~SdlRenderDevice() override;

    int width() const override;
    int height() const override;
    void clear(Rgba color) override;
    void drawTriangles(const BitmapRef& bitmap, std::span<const Vertex2D> vertices,
                       std::span<const int> indices) override;
    void present() override;
    Bitmap readPixels() override;

    // Whether the renderer draws in software (offscreen, or a window without
    // an accelerated driver).
    bool software() const { return software_; }

    // In software, a frame's draws are held until it is read or shown and
    // only the part of the screen where they differ from the draws of the
    // picture already there is drawn again (FrameReuse). Set before the
    // first draw; off, every draw is drawn.
    bool keepsStillPictures = true;

    // What the last frame drew, counted at present(): pixels covered by its
    // triangles and clears (overdraw is this over the screen's pixels) and
    // the draw calls sent to SDL.
    struct FrameStats {
        double pixelsDrawn = 0;
        int drawCalls = 0;
        // Of those, the calls never drawn, as the picture already on the
        // screen or the one kept held what they draw (docs/drawing.md,
        // "Still pictures kept").
        int callsReused = 0;
    };
    const FrameStats& lastFrame() const { return lastFrame_; }
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Of those, the ones SDL holds a copy of the bitmap for.
    std::size_t sdlTextureCount() const {
        return static_cast<std::size_t>(
            std::count_if(textures_.begin(), textures_.end(), [](const auto& entry) { return entry.second.texture; }));
    }

private:
    struct CachedTexture {
        // Tells a live bitmap from a dead one whose address was reused.
        std::weak_ptr<const Bitmap> bitmap;
        // Made when SDL first draws the bitmap: in software most draws
        // are blended from the bitmap's own pixels.
        SDL_Texture* texture = nullptr;
        OpaqueCore opaque;
        // Each row of the core is one colour: drawn opaque from there, the
        // bitmap is filled as bands of its rows, not scaled.
        bool rowsUniform = false;
        // Tells this texture from any made before, in the keys of draws.
        std::uint64_t serial = 0;
    };
    // A draw held until the frame is read or shown.
    struct HeldDraw {
        BitmapRef bitmap;
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        bool clear = false;
        Rgba color;
        bool drawn = false;
    };

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    CachedTexture& textureFor(const BitmapRef& bitmap);
    SDL_Texture* sdlTexture(CachedTexture& cached, const Bitmap& bitmap);
    void render(const BitmapRef& bitmap, std::span<const Vertex2D> vertices, std::span<const int> indices);
    void renderClear(Rgba color);
    // Adds the draw's pieces that come out otherwise when a clip rectangle
    // cuts them to pieces_.
    void noteWholePieces(const CachedTexture& cached, const Bitmap& bitmap, std::span<const Vertex2D> vertices,
                         std::span<const int> indices);
    // Whether the draw sets every pixel of the screen, whatever lay beneath.
    bool coversScreen(const CachedTexture& cached, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) const;
    // The frame's pixels in memory, when the renderer draws in software.
    SDL_Surface* target() const;
    // Holds the draw (true), or lets it be drawn now; a draw covering the
    // screen begins the list held anew.
    bool hold(FrameReuse::Draw draw, bool coversScreen);
    HeldDraw& nextHeld();
    // Draws the held draws where they change the screen's picture, and
    // lets them go.
    void drawHeld();
    // Draws the held draws [first, end) that meet the clip (all without one).
    void replayHeld(const SDL_Rect* clip, std::size_t first, std::size_t end);
    // Whether the kept picture stands for the first held draws.
    bool keptFits() const;
    void keepPicture(std::size_t draws);
    void restorePicture(const SDL_Rect& part);
    void dropHeld();
    void purgeDeadTextures();
    // Fills upright rectangles of flat colour instead of rasterising their
    // triangles; false when the geometry is not such rectangles.
    bool fillFlatRects(std::span<const Vertex2D> vertices, std::span<const int> indices);
    // Fills the rectangles of a row-uniform bitmap band by band; false when
    // the geometry is not such rectangles.
    bool fillRows(const Bitmap& bitmap, std::span<const Vertex2D> vertices, std::span<const int> indices);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    // Owned; only for offscreen drawing.
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    std::unordered_map<const Bitmap*, CachedTexture> textures_;
    // Vertex colours in SDL's form, reused from draw to draw.
    std::vector<SDL_Color> colors_;
    std::vector<SDL_Rect> rects_;
    FrameStats frame_, lastFrame_;
    std::uint64_t textureSerial_ = 0;
    FrameReuse reuse_;
    static constexpr std::size_t kMostHeld = 1 << 16;
    std::vector<HeldDraw> held_;
    std::vector<FrameReuse::Draw> heldDraws_;
    std::vector<FrameReuse::Piece> pieces_;
    std::vector<FrameReuse::Box> boxes_;
    // The picture the first draws of a frame left, kept when a frame was
    // drawn whole, and the keys of those draws: put back under what
    // changes, it spares drawing them again (a scaled backdrop above all,
    // which would otherwise be drawn whole under any change).
    SDL_Surface* kept_ = nullptr;
    std::vector<FrameReuse::Key> keptKeys_;
    // Draws are held from the frame's first that covers the screen until the
    // frame is read or shown.
    bool holding_ = false;
};

} // namespace tavi
