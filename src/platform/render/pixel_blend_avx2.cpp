// Built with AVX2 enabled (CMakeLists.txt), called only where the processor
// has it. Nothing else may live here: any function shared with other files
// could be taken from this build by a processor without AVX2.

#if defined(__x86_64__)
#include "platform/render/blend_vectors.hpp"

#include <immintrin.h>

namespace tavi {
namespace {

struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V load(const void* p) { return _mm256_loadu_si256(static_cast<const V*>(p)); }
    static void store(void* p, V v) { _mm256_storeu_si256(static_cast<V*>(p), v); }
    static V reverse(V v) { return _mm256_permutevar8x32_epi32(v, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static V zero() { return _mm256_setzero_si256(); }
    static V set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static V set32(int v) { return _mm256_set1_epi32(v); }
    static V set64(long long v) { return _mm256_set1_epi64x(v); }
    // Within each half of 128 bits, as pack16 undoes it.
    static V unpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V unpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V swapRedBlue(V v) {
        constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, kSwap), kSwap);
    }
    static V alphaOfEach(V v) {
        constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, kAlpha), kAlpha);
    }
    static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V srli16(V v, int n) { return _mm256_srli_epi16(v, n); }
    static V srli32(V v, int n) { return _mm256_srli_epi32(v, n); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V cmpeq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
    static V bitAnd(V a, V b) { return _mm256_and_si256(a, b); }
    static V bitXor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V andNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static bool allSet(V mask) { return _mm256_movemask_epi8(mask) == -1; }
};

} // namespace

int blendAvx2(std::uint32_t* pixels, const std::uint8_t* texels, int count, bool mirrored, BlendTint tint,
              bool divided) {
    return BlendVectors<Avx2>::blend(pixels, texels, count, mirrored, tint, divided);
}

} // namespace tavi
#endif
