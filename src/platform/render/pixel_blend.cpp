/*
 * Blends or copies a row of RGBA texels onto ARGB pixels, with vector kernels where the build and
 * processor have them. The public functions choose between the shifted and the divided sums and
 * hand over to blendWith, which runs the widest kernel first and passes what remains to narrower
 * ones, ending with the plain loop. The plain functions define the bytes that the vector kernels
 * must match, so a change to either sum has to be made in both places.
 */
#include "platform/render/pixel_blend.hpp"

#if defined(__SSE2__)
#include "platform/render/blend_vectors.hpp"

#include <emmintrin.h>
#endif

namespace tavi {
namespace {

// SDL's sums, found by drawing every alpha over every value through it.
// Untinted: source and pixel each times their share, shifted down by 8 (not
// divided by 255), the alpha channel's source taken as 255; alpha 0 leaves
// the pixel and alpha 255 copies the texel, as the shifts would not.
std::uint32_t overWhite(std::uint32_t pixel, const std::uint8_t* t) {
    const unsigned a = t[3];
    if (a == 0) return pixel;
    // The shifts would darken an opaque texel: 255 * 255 >> 8 is 254.
    if (a == 255) return 0xff000000u | unsigned{t[0]} << 16 | unsigned{t[1]} << 8 | t[2];
    const unsigned keep = 255 - a;
    const auto mix = [&](unsigned source, int shift) {
        // Source 200 at alpha 128 over pixel 100 gives 100 + 49 = 149. Each product is truncated
        // before the sum, so adding first and shifting once would give other bytes.
        return ((source * a >> 8) + (((pixel >> shift) & 255u) * keep >> 8)) << shift;
    };
    return mix(255, 24) | mix(t[0], 16) | mix(t[1], 8) | mix(t[2], 0);
}

// Tinted: the texel times the tint, then times its alpha, plus the pixel
// times one minus that alpha, each divided by 255 and truncated.
std::uint32_t overTinted(std::uint32_t pixel, const std::uint8_t* t, BlendTint tint) {
    // Texel and tint alpha merge first, and the result weighs both the source and the pixel
    // beneath.
    const unsigned a = t[3] * unsigned{tint.a} / 255u;
    const unsigned keep = 255 - a;
    const auto mix = [&](unsigned source, unsigned factor, int shift) {
        // Truncates after every division, so the steps cannot be merged. Source 200, tint 128,
        // alpha 128 over pixel 100: 100, then 50, plus 49, gives 99. The two shares add up to at
        // most a + keep = 255, so no channel spills into the next.
        return (source * factor / 255u * a / 255u + ((pixel >> shift) & 255u) * keep / 255u) << shift;
    };
    return (a + (pixel >> 24) * keep / 255u) << 24 | mix(t[0], tint.r, 16) | mix(t[1], tint.g, 8) |
           mix(t[2], tint.b, 0);
}

// Texel pointers are worked out for each pixel drawn: stepping one past a
// mirrored row's start would leave the bitmap.
void blendPlain(std::uint32_t* pixels, const std::uint8_t* texels, int count, int step, BlendTint tint,
                bool divided) {
    if (tint.white() && !divided)
        for (int i = 0; i < count; ++i)
            pixels[i] = overWhite(pixels[i], texels + i * step);
    else
        for (int i = 0; i < count; ++i)
            pixels[i] = overTinted(pixels[i], texels + i * step, tint);
}

#if defined(__SSE2__)

// The 128-bit operations that BlendVectors is built on. The AVX2 build supplies a struct with the
// same member names, so an operation added or changed here needs its twin there.
struct Sse2 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V load(const void* p) { return _mm_loadu_si128(static_cast<const V*>(p)); }
    static void store(void* p, V v) { _mm_storeu_si128(static_cast<V*>(p), v); }
    // Turns pixel order 0, 1, 2, 3 into 3, 2, 1, 0.
    static V reverse(V v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)); }
    static V zero() { return _mm_setzero_si128(); }
    static V set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static V set32(int v) { return _mm_set1_epi32(v); }
    static V set64(long long v) { return _mm_set1_epi64x(v); }
    static V unpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V unpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    // Saturates rather than wraps: 16-bit lanes are read as signed, so 256 becomes 255 and
    // anything from 0x8000 up becomes 0.
    static V pack16(V a, V b) { return _mm_packus_epi16(a, b); }
    // Expects channels already widened to 16 bits. Swaps lanes 0 and 2 of each pixel, which takes
    // RGBA order to the B, G, R, A byte order of a little-endian ARGB8888 pixel.
    static V swapRedBlue(V v) {
        constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, kSwap), kSwap);
    }
    // Copies lane 3 of each widened pixel over all four of its lanes, so one multiply can weigh
    // every channel.
    static V alphaOfEach(V v) {
        constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, kAlpha), kAlpha);
    }
    static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V mulhi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V srli16(V v, int n) { return _mm_srli_epi16(v, n); }
    static V srli32(V v, int n) { return _mm_srli_epi32(v, n); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V cmpeq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V bitXor(V a, V b) { return _mm_xor_si128(a, b); }
    // Inverts the first operand, not the second: ~a & b.
    static V andNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static bool allSet(V mask) { return _mm_movemask_epi8(mask) == 0xffff; }
};

#endif

} // namespace

BlendKernel fastestBlendKernel() {
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once, on the first call. SSE2 needs no test, being part of every
    // x86-64 processor.
    static const BlendKernel fastest = __builtin_cpu_supports("avx2") ? BlendKernel::Avx2 : BlendKernel::Sse2;
    return fastest;
#elif defined(__SSE2__)
    return BlendKernel::Sse2;
#else
    return BlendKernel::Plain;
#endif
}

namespace {

// The caller must not ask for Avx2 on a processor without it, as nothing here checks. Where that
// kernel is not built in, the request falls through to the next one.
void blendWith(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
               BlendKernel kernel, bool divided) {
    const int step = mirrored ? -4 : 4;
    int done = 0;
#if defined(__SSE2__)
#if defined(__x86_64__)
    if (kernel == BlendKernel::Avx2) done = blendAvx2(pixels, texels, count, mirrored, tint, divided);
#endif
    if (kernel != BlendKernel::Plain && done < count)
        done += BlendVectors<Sse2>::blend(pixels + done, texels + done * step, count - done, mirrored, tint, divided);
#else
    (void)kernel;
#endif
    // The test also keeps a finished mirrored row from forming a pointer before its first texel.
    if (done < count) blendPlain(pixels + done, texels + done * step, count - done, step, tint, divided);
}

} // namespace

void blendTexels(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
                 BlendKernel kernel) {
    blendWith(pixels, texels, count, mirrored, tint, kernel, false);
}

void blendTexelsDivided(std::uint32_t* pixels, const std::uint8_t* texels, int count, BlendTint tint,
                        BlendKernel kernel) {
    blendWith(pixels, texels, count, false, tint, kernel, true);
}

void copyTexels(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint) {
    const int step = mirrored ? -4 : 4;
    // Alpha is scaled and stored like the other channels but does not weigh them, and the old
    // pixel is lost.
    for (int i = 0; i < count; ++i, texels += step)
        pixels[i] = static_cast<std::uint32_t>(texels[3] * tint.a / 255u) << 24 |
                    static_cast<std::uint32_t>(texels[0] * tint.r / 255u) << 16 |
                    static_cast<std::uint32_t>(texels[1] * tint.g / 255u) << 8 | texels[2] * tint.b / 255u;
}

} // namespace tavi
