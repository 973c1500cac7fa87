#include "engine/render/TextureSampling.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/PixelMath.h"
#include "engine/render/SpanBlending.h"

namespace engine {
namespace raster {

namespace {
// One filtered texel: the two rows mixed first, then the two columns, each step truncating (the vector
// version below does the same sums, so both give the same bytes). The texel right of and below each sample
// is always read: at the border its weight is 0 and the texture's padding keeps the read inside.
inline uint32_t bilinearTexel(const uint32_t* r0, int w, uint32_t fx, uint32_t fy)
{
    uint32_t a = r0[0], b = r0[1], c = r0[w], d = r0[w + 1];
    if ((a | b | c | d) == 0) return 0;
    uint32_t gx = 256 - fx, gy = 256 - fy, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t left = (((a >> shift) & 255) * gy + ((c >> shift) & 255) * fy) >> 8;
        uint32_t right = (((b >> shift) & 255) * gy + ((d >> shift) & 255) * fy) >> 8;
        out |= ((left * gx + right * fx) >> 8) << shift;
    }
    return out;
}

// Where a sample falls: the top left texel of its four and the weights of the right column and lower row.
struct Sample {
    const uint32_t* texel;
    uint32_t fx, fy;
};

inline Sample sampleAt(const uint32_t* px, int w, int32_t s, int32_t t, int32_t maxS, int32_t maxT)
{
    int32_t cs = s < 0 ? 0 : s > maxS ? maxS : s;
    int32_t ct = t < 0 ? 0 : t > maxT ? maxT : t;
    return {px + static_cast<size_t>(ct >> 16) * w + (cs >> 16), static_cast<uint32_t>(cs >> 8) & 255,
            static_cast<uint32_t>(ct >> 8) & 255};
}

#if defined(__x86_64__)
// x wx + y wy, each 16-bit lane, truncated to 8 bits.
__attribute__((target("avx2"))) inline __m256i lerp(__m256i x, __m256i wx, __m256i y, __m256i wy)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, wx), _mm256_mullo_epi16(y, wy)), 8);
}

// x f / 255 rounded, each 16-bit lane (as mulDiv255).
__attribute__((target("avx2"))) inline __m256i scale(__m256i x, __m256i f, __m256i half)
{
    __m256i p = _mm256_add_epi16(_mm256_mullo_epi16(x, f), half);
    return _mm256_srli_epi16(_mm256_add_epi16(p, _mm256_srli_epi16(p, 8)), 8);
}

inline __m128i pairAt(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// The four texels around eight samples: each sample's two texels of a row are neighbours in memory, read
// as one pair; gathering them one by one costs more.
__attribute__((target("avx2"))) inline void pairsAt(const uint32_t* px, int w, __m256i index, __m256i& a, __m256i& b,
                                                    __m256i& c, __m256i& d)
{
    alignas(32) int at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    // rows as [a0 b0 a1 b1 | a4 b4 a5 b5] and [a2 b2 a3 b3 | a6 b6 a7 b7], then split into a and b
    __m256i top[2], bottom[2];
    for (int k = 0; k < 2; ++k) {
        const uint32_t* p0 = px + at[2 * k];
        const uint32_t* p1 = px + at[2 * k + 1];
        const uint32_t* p4 = px + at[2 * k + 4];
        const uint32_t* p5 = px + at[2 * k + 5];
        top[k] = _mm256_set_m128i(_mm_unpacklo_epi64(pairAt(p4), pairAt(p5)), _mm_unpacklo_epi64(pairAt(p0), pairAt(p1)));
        bottom[k] = _mm256_set_m128i(_mm_unpacklo_epi64(pairAt(p4 + w), pairAt(p5 + w)),
                                     _mm_unpacklo_epi64(pairAt(p0 + w), pairAt(p1 + w)));
    }
    // within each 128-bit half: [x0 y0 x1 y1] and [x2 y2 x3 y3] → [x0 x1 x2 x3] and [y0 y1 y2 y3]
    __m256 t0 = _mm256_castsi256_ps(top[0]), t1 = _mm256_castsi256_ps(top[1]);
    __m256 b0 = _mm256_castsi256_ps(bottom[0]), b1 = _mm256_castsi256_ps(bottom[1]);
    a = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, 0x88));
    b = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, 0xDD));
    c = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, 0x88));
    d = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, 0xDD));
}

// Eight samples at a time. The channels go in pairs, red with blue and green with alpha, 16 bits each, so one
// 16-bit multiply weighs two channels of eight pixels; the sums are those of bilinearTexel. The last group may
// run past n: out must have room for n rounded up to eight.
__attribute__((target("avx2"))) void fetchBilinearEight(const uint32_t* px, int w, int32_t maxS, int32_t maxT,
                                                       int32_t s, int32_t t, int32_t du, int32_t dv, int n,
                                                       uint32_t* out, const uint32_t* factors, uint32_t* under)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i S = _mm256_add_epi32(_mm256_set1_epi32(s), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i T = _mm256_add_epi32(_mm256_set1_epi32(t), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i stepS = _mm256_set1_epi32(du * 8), stepT = _mm256_set1_epi32(dv * 8);
    const __m256i zero = _mm256_setzero_si256(), width = _mm256_set1_epi32(w);
    const __m256i limitS = _mm256_set1_epi32(maxS), limitT = _mm256_set1_epi32(maxT);
    const __m256i pairs = _mm256_set1_epi32(0x00ff00ff), byte = _mm256_set1_epi32(255);
    const __m256i whole = _mm256_set1_epi32(0x01000100), half = _mm256_set1_epi16(128);
    uint32_t m = factors ? *factors : 0;
    const __m256i modRB = _mm256_set1_epi32(static_cast<int>((m & 255) | ((m >> 16) & 255) << 16));
    const __m256i modAG = _mm256_set1_epi32(static_cast<int>(((m >> 8) & 255) | (m >> 24) << 16));
    for (int i = 0; i < n; i += 8, S = _mm256_add_epi32(S, stepS), T = _mm256_add_epi32(T, stepT)) {
        __m256i cs = _mm256_min_epi32(_mm256_max_epi32(S, zero), limitS);
        __m256i ct = _mm256_min_epi32(_mm256_max_epi32(T, zero), limitT);
        __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(ct, 16), width), _mm256_srli_epi32(cs, 16));
        __m256i a, b, c, d;
        pairsAt(px, w, index, a, b, c, d);
        __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        if (_mm256_testz_si256(any, any)) {
            if (!under) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), zero);
            continue;
        }
        __m256i fx = _mm256_and_si256(_mm256_srli_epi32(cs, 8), byte), fy = _mm256_and_si256(_mm256_srli_epi32(ct, 8), byte);
        fx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
        fy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
        __m256i gx = _mm256_sub_epi16(whole, fx), gy = _mm256_sub_epi16(whole, fy);
        __m256i leftRB = lerp(_mm256_and_si256(a, pairs), gy, _mm256_and_si256(c, pairs), fy);
        __m256i leftAG = lerp(_mm256_and_si256(_mm256_srli_epi32(a, 8), pairs), gy, _mm256_and_si256(_mm256_srli_epi32(c, 8), pairs), fy);
        __m256i rightRB = lerp(_mm256_and_si256(b, pairs), gy, _mm256_and_si256(d, pairs), fy);
        __m256i rightAG = lerp(_mm256_and_si256(_mm256_srli_epi32(b, 8), pairs), gy, _mm256_and_si256(_mm256_srli_epi32(d, 8), pairs), fy);
        __m256i rb = lerp(leftRB, gx, rightRB, fx), ag = lerp(leftAG, gx, rightAG, fx);
        if (factors) {
            rb = scale(rb, modRB, half);
            ag = scale(ag, modAG, half);
        }
        if (under && i + 8 <= n) {
            // source over what is there, as over(): d (255 - source alpha) / 255 + s, per channel
            __m256i* at = reinterpret_cast<__m256i*>(under + i);
            __m256i d = _mm256_loadu_si256(at);
            __m256i alpha = _mm256_srli_epi32(ag, 16);
            __m256i keep = _mm256_sub_epi16(_mm256_set1_epi32(0x00ff00ff), _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
            __m256i dRB = _mm256_add_epi16(scale(_mm256_and_si256(d, pairs), keep, half), rb);
            __m256i dAG = _mm256_add_epi16(scale(_mm256_and_si256(_mm256_srli_epi32(d, 8), pairs), keep, half), ag);
            _mm256_storeu_si256(at, _mm256_or_si256(dRB, _mm256_slli_epi32(dAG, 8)));
            continue;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8)));
        // the last, partial group: only its own pixels go over what is there
        if (under)
            for (int k = i; k < n; ++k) under[k] = over(under[k], out[k]);
    }
}

bool haveAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool vectorCode = haveAvx2();
#endif

// Filtered texels for a span, times the modulation factors when given; with `under`, drawn straight over it
// (source over) instead of into out.
} // namespace

void fetchBilinear(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out,
                   const uint32_t* factors, uint32_t* under)
{
    const uint32_t* px = tex.getPixels();
    const int w = tex.getPixelsWide(), h = tex.getPixelsHigh();
    const int32_t maxS = (w - 1) << 16, maxT = (h - 1) << 16;
    int32_t s = u - 32768, t = v - 32768;
#if defined(__x86_64__)
    if (vectorCode) {
        fetchBilinearEight(px, w, maxS, maxT, s, t, du, dv, n, out, factors, under);
        return;
    }
#endif
    for (int i = 0; i < n; ++i, s += du, t += dv) {
        Sample a = sampleAt(px, w, s, t, maxS, maxT);
        uint32_t texel = bilinearTexel(a.texel, w, a.fx, a.fy);
        out[i] = factors && texel ? modulate(texel, *factors) : texel;
    }
    if (under) overSpan(under, out, n);
}

void fetchNearest(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out)
{
    const uint32_t* px = tex.getPixels();
    const int w = tex.getPixelsWide(), h = tex.getPixelsHigh();
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        int x = u >> 16, y = v >> 16;
        x = x < 0 ? 0 : x >= w ? w - 1 : x;
        y = y < 0 ? 0 : y >= h ? h - 1 : y;
        out[i] = px[static_cast<size_t>(y) * w + x];
    }
}

void useVectorCode(bool on)
{
#if defined(__x86_64__)
    vectorCode = on && haveAvx2();
#else
    (void)on;
#endif
}

} // namespace raster
} // namespace engine
