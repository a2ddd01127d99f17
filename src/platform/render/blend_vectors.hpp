#pragma once
// The blend of pixel_blend.cpp in vectors of pixels, written once for every
// vector width: `Lanes` gives the width's operations. Included only by the
// files that compile a width, each with its own instruction set; everything
// here has internal linkage, so no copy built for one set is shared.

#include "platform/render/pixel_blend.hpp"

namespace tavi {
namespace {

// 16-bit lanes hold a pixel's blue, green, red and alpha in turn.
template <class Lanes>
struct BlendVectors {
    using V = typename Lanes::V;

    static V alphaLanes() { return Lanes::set64(0x00ff000000000000); }

    // Exact for every product of two bytes.
    static V divide255(V x) { return Lanes::srli16(Lanes::mulhi16(x, Lanes::set16(0x8081)), 7); }

    static V mixWhite(V texel, V pixel) {
        const V a = Lanes::alphaOfEach(texel);
        const V source = Lanes::srli16(Lanes::mullo16(Lanes::bitOr(texel, alphaLanes()), a), 8);
        const V kept = Lanes::srli16(Lanes::mullo16(pixel, Lanes::bitXor(a, Lanes::set16(255))), 8);
        return Lanes::add16(source, kept);
    }

    static V mixTinted(V texel, V pixel, V tint) {
        const V tinted = divide255(Lanes::mullo16(texel, tint));
        const V a = Lanes::alphaOfEach(tinted);
        const V byAlpha = Lanes::bitOr(Lanes::andNot(alphaLanes(), a), alphaLanes());
        const V source = divide255(Lanes::mullo16(tinted, byAlpha));
        const V kept = divide255(Lanes::mullo16(pixel, Lanes::bitXor(a, Lanes::set16(255))));
        return Lanes::add16(source, kept);
    }

    // Whole vectors of pixels; returns how many were blended, the rest left
    // for a narrower loop.
    // Divided: the tinted sums whatever the tint.
    static int blend(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
                     bool divided) {
        constexpr int n = Lanes::kPixels;
        const V zero = Lanes::zero();
        const V opaque = Lanes::set32(255);
        const V tintLanes = Lanes::set64(static_cast<long long>(tint.a) << 48 | static_cast<long long>(tint.r) << 32 |
                                         static_cast<long long>(tint.g) << 16 | tint.b);
        // Not tint.white(): an inline function built here could be linked elsewhere.
        const bool white = !divided && (tint.r & tint.g & tint.b & tint.a) == 255;
        int i = 0;
        for (; i + n <= count; i += n) {
            // The lowest texel of the vector, worked out afresh each time so
            // as never to point beyond the row.
            const V t = mirrored ? Lanes::reverse(Lanes::load(texels - 4 * (i + n - 1))) : Lanes::load(texels + 4 * i);
            const V alphas = Lanes::srli32(t, 24);
            const V clear = Lanes::cmpeq32(alphas, zero);
            if (Lanes::allSet(clear)) continue;
            std::uint32_t* at = pixels + i;
            const V lo = Lanes::swapRedBlue(Lanes::unpackLo8(t, zero));
            const V hi = Lanes::swapRedBlue(Lanes::unpackHi8(t, zero));
            const V d = Lanes::load(at);
            const V dLo = Lanes::unpackLo8(d, zero), dHi = Lanes::unpackHi8(d, zero);
            if (!white) {
                Lanes::store(at, Lanes::pack16(mixTinted(lo, dLo, tintLanes), mixTinted(hi, dHi, tintLanes)));
                continue;
            }
            const V full = Lanes::cmpeq32(alphas, opaque);
            const V copied = Lanes::pack16(lo, hi);
            if (Lanes::allSet(full)) {
                Lanes::store(at, copied);
                continue;
            }
            // Alpha 0 keeps the pixel and 255 copies the texel, as SDL does.
            const V mixed = Lanes::pack16(mixWhite(lo, dLo), mixWhite(hi, dHi));
            Lanes::store(at, Lanes::bitOr(Lanes::andNot(Lanes::bitOr(clear, full), mixed),
                                          Lanes::bitOr(Lanes::bitAnd(clear, d), Lanes::bitAnd(full, copied))));
        }
        return i;
    }
};

} // namespace

// Eight pixels at a time, for processors with AVX2 (pixel_blend_avx2.cpp).
int blendAvx2(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
              bool divided);

} // namespace tavi
