/*
 * Blends a row of source pixels, or one colour, onto destination pixels, with an optional mask
 * that lets through only pixels whose byte is not zero. The two Any functions choose the blend
 * once per span, so the loops below them are compiled for a fixed blend. Unmasked OVER goes on to
 * overSpan and overColor, which take four pixels at a time on x86-64 and finish with plain code.
 */
#include "engine/render/SpanBlending.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/PixelMath.h"

namespace engine {
namespace raster {

namespace {

template <Blend B>
inline uint32_t mix(uint32_t d, uint32_t s)
{
    if constexpr (B == Blend::OVER) return over(d, s);
    else if constexpr (B == Blend::ADD) return addSaturate(d, s);
    else return s;
}

#if defined(__x86_64__)
// Source over destination for four pixels at a time (the same sums as over()).
inline __m128i overFour(__m128i d, __m128i src)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    __m128i out[2];
    for (int k = 0; k < 2; ++k) {
        __m128i s16 = k ? _mm_unpackhi_epi8(src, zero) : _mm_unpacklo_epi8(src, zero);
        __m128i d16 = k ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
        // Copies each pixel's alpha into all four of its channels.
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // Divides by 255 with rounding, using only shifts: d = 200 and alpha = 128 give t = 200 ×
        // 127 + 128 = 25528, then (25528 + 99) >> 8 = 100. The largest sum, 65407, still fits in
        // 16 unsigned bits.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, alpha)), half);
        out[k] = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8), s16);
    }
    return _mm_packus_epi16(out[0], out[1]);
}
#endif

} // namespace

void overSpan(uint32_t* dst, const uint32_t* src, int n)
{
    int i = 0;
#if defined(__x86_64__)
    // With n = 10 this handles eight pixels and leaves two to the plain loop.
    for (; i + 3 < n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        int zero = _mm_movemask_epi8(_mm_cmpeq_epi32(s4, _mm_setzero_si128()));
        // Four all-zero source pixels would leave the destination as it is, so the load and store
        // are skipped.
        if (zero == 0xFFFF) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, overFour(_mm_loadu_si128(d), s4));
    }
#endif
    for (; i < n; ++i) dst[i] = over(dst[i], src[i]);
}

void overColor(uint32_t* dst, uint32_t color, int n)
{
    int i = 0;
#if defined(__x86_64__)
    const __m128i c4 = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 3 < n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, overFour(_mm_loadu_si128(d), c4));
    }
#endif
    for (; i < n; ++i) dst[i] = over(dst[i], color);
}

namespace {

template <Blend B>
void blendSpan(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask)
{
    // Masked spans go pixel by pixel for every blend.
    if (mask) {
        for (int i = 0; i < n; ++i)
            if (mask[i]) dst[i] = mix<B>(dst[i], src[i]);
        return;
    }
    if (B == Blend::OVER) {
        overSpan(dst, src, n);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = mix<B>(dst[i], src[i]);
}

template <Blend B>
void blendColor(uint32_t* dst, uint32_t color, int n, const uint8_t* mask)
{
    if (mask) {
        for (int i = 0; i < n; ++i)
            if (mask[i]) dst[i] = mix<B>(dst[i], color);
        return;
    }
    // At alpha 255 nothing of the destination remains, so OVER becomes a plain fill.
    if (B == Blend::COPY || (B == Blend::OVER && (color >> 24) == 255)) {
        std::fill(dst, dst + n, color);
        return;
    }
    if (B == Blend::OVER) {
        // Tests the whole colour and not just alpha, because colour channels with zero alpha still
        // add to the destination.
        if (color != 0) overColor(dst, color, n);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = mix<B>(dst[i], color);
}

} // namespace

void blendSpanAny(Blend b, uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask)
{
    switch (b) {
    case Blend::OVER: blendSpan<Blend::OVER>(dst, src, n, mask); break;
    case Blend::ADD: blendSpan<Blend::ADD>(dst, src, n, mask); break;
    case Blend::COPY: blendSpan<Blend::COPY>(dst, src, n, mask); break;
    }
}

void blendColorAny(Blend b, uint32_t* dst, uint32_t color, int n, const uint8_t* mask)
{
    switch (b) {
    case Blend::OVER: blendColor<Blend::OVER>(dst, color, n, mask); break;
    case Blend::ADD: blendColor<Blend::ADD>(dst, color, n, mask); break;
    case Blend::COPY: blendColor<Blend::COPY>(dst, color, n, mask); break;
    }
}

} // namespace raster
} // namespace engine
