#pragma once
// A bitmap's texels blended over a software frame's pixels with the very
// bytes SDL's software blitter gives (so a frame is the same whichever draws
// it), several pixels at a time: SDL blends one pixel at a time.

#include <cstdint>

namespace tavi {

// A vertex colour in bytes, as SDL modulates a texture's colour and alpha.
struct BlendTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return (r & g & b & a) == 255; }
};

enum class BlendKernel { Plain, Sse2, Avx2 };

// The fastest kernel this processor runs.
BlendKernel fastestBlendKernel();

// Blends count texels, RGBA bytes, over count ARGB8888 pixels. Pixel i gets
// the texel at texels + 4 * i, or texels - 4 * i when mirrored. Every kernel
// gives the same bytes.
void blendTexels(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
                 BlendKernel kernel = fastestBlendKernel());

// The same with the bytes SDL's triangle rasteriser gives: the tinted sums
// whatever the tint, white too (its blitter shifts an untinted texel's).
void blendTexelsDivided(std::uint32_t* pixels, const std::uint8_t* texels, int count, BlendTint tint,
                        BlendKernel kernel = fastestBlendKernel());

// Copies count texels, RGBA bytes, onto count ARGB8888 pixels unblended,
// each channel times the tint over 255 as SDL's triangle rasteriser scales
// it (white leaves the texel as it is). Pixel i gets the texel at
// texels + 4 * i, or texels - 4 * i when mirrored.
void copyTexels(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint);

} // namespace tavi
