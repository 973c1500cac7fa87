#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/Texture.h"

namespace engine {
namespace raster {

namespace {

constexpr uint32_t LANES = 0x00ff00ffu;

// Each of the two 8-bit lanes (of 16) times m / 255, rounded.
inline uint32_t lanesMulDiv255(uint32_t lanes, uint32_t m)
{
    uint32_t t = lanes * m + 0x00800080u;
    return ((t + ((t >> 8) & LANES)) >> 8) & LANES;
}

// The whole pixel times m / 255.
inline uint32_t scalePixel(uint32_t p, uint32_t m)
{
    return lanesMulDiv255(p & LANES, m) | lanesMulDiv255((p >> 8) & LANES, m) << 8;
}

inline uint32_t over(uint32_t d, uint32_t s)
{
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0 && s == 0) return d;
    return s + scalePixel(d, 255 - sa);
}

inline uint32_t addSaturate(uint32_t d, uint32_t s)
{
    uint32_t rb = (d & LANES) + (s & LANES);
    uint32_t ag = ((d >> 8) & LANES) + ((s >> 8) & LANES);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & LANES) | (ag & LANES) << 8;
}

// Per-channel modulation by premultiplied factors packed like a pixel.
inline uint32_t modulate(uint32_t p, uint32_t m)
{
    return packPixel(static_cast<uint8_t>(mulDiv255(p & 255, m & 255)),
                     static_cast<uint8_t>(mulDiv255((p >> 8) & 255, (m >> 8) & 255)),
                     static_cast<uint8_t>(mulDiv255((p >> 16) & 255, (m >> 16) & 255)),
                     static_cast<uint8_t>(mulDiv255(p >> 24, m >> 24)));
}

// Rounding without library calls (the arguments stay far inside the integer range).
inline int ceilToInt(float v)
{
    int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

inline int64_t floorToInt(double v)
{
    int64_t i = static_cast<int64_t>(v);
    return i > v ? i - 1 : i;
}

inline int32_t toFixed(double v) { return static_cast<int32_t>(floorToInt(v * 65536.0 + 0.5)); }

inline double plane(const double p[3], double x, double y) { return p[0] * x + p[1] * y + p[2]; }

// Solves a x + b y + c through three points; false when they are collinear.
bool solvePlane(const PixelVertex* v, const double values[3], double out[3])
{
    double x1 = v[1].x - v[0].x, y1 = v[1].y - v[0].y, x2 = v[2].x - v[0].x, y2 = v[2].y - v[0].y;
    double det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-9) return false;
    double a1 = values[1] - values[0], a2 = values[2] - values[0];
    out[0] = (a1 * y2 - a2 * y1) / det;
    out[1] = (x1 * a2 - x2 * a1) / det;
    out[2] = values[0] - out[0] * v[0].x - out[1] * v[0].y;
    return true;
}

bool nearInteger(double v) { return std::fabs(v - std::floor(v + 0.5)) < 1e-3; }

// ---- fetch: texels for a span into out ----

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

void overSpan(uint32_t* dst, const uint32_t* src, int n);

// Filtered texels for a span, times the modulation factors when given; with `under`, drawn straight over it
// (source over) instead of into out.
void fetchBilinear(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out,
                   const uint32_t* factors, uint32_t* under = nullptr)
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

void fillGouraud(const Primitive& p, double x, double y, int n, uint32_t* out)
{
    int32_t value[4], step[4];
    for (int k = 0; k < 4; ++k) {
        value[k] = toFixed(plane(p.c[k], x, y));
        step[k] = toFixed(p.c[k][0]);
    }
    for (int i = 0; i < n; ++i) {
        int32_t ch[4];
        for (int k = 0; k < 4; ++k) {
            int32_t c = value[k] >> 16;
            ch[k] = c < 0 ? 0 : c > 255 ? 255 : c;
            value[k] += step[k];
        }
        // rounding may lift a colour a step above its alpha: keep the pixel premultiplied
        for (int k = 0; k < 3; ++k) ch[k] = std::min(ch[k], ch[3]);
        out[i] = packPixel(static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1]), static_cast<uint8_t>(ch[2]),
                           static_cast<uint8_t>(ch[3]));
    }
}

void modulateFlat(uint32_t* px, int n, uint32_t m)
{
    uint32_t r = m & 255, g = (m >> 8) & 255, b = (m >> 16) & 255, a = m >> 24;
    if (r == a && g == a && b == a) {
        for (int i = 0; i < n; ++i)
            if (px[i]) px[i] = scalePixel(px[i], a);
        return;
    }
    for (int i = 0; i < n; ++i)
        if (px[i]) px[i] = modulate(px[i], m);
}

// ---- blend a span of source pixels (or one colour) into the surface, inside the mask if any ----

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
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, alpha)), half);
        out[k] = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8), s16);
    }
    return _mm_packus_epi16(out[0], out[1]);
}
#endif

void overSpan(uint32_t* dst, const uint32_t* src, int n)
{
    int i = 0;
#if defined(__x86_64__)
    for (; i + 3 < n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        int zero = _mm_movemask_epi8(_mm_cmpeq_epi32(s4, _mm_setzero_si128()));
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

template <Blend B>
void blendSpan(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask)
{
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
    if (B == Blend::COPY || (B == Blend::OVER && (color >> 24) == 255)) {
        std::fill(dst, dst + n, color);
        return;
    }
    if (B == Blend::OVER) {
        if (color != 0) overColor(dst, color, n);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = mix<B>(dst[i], color);
}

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

// Where one row of a primitive lies: [x0, x1) after clipping; false when empty.
bool rowSpan(const Primitive& p, const Target& t, int y, int& x0, int& x1)
{
    float yc = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    // without branches: which edges a row crosses changes from row to row
    for (int e = 0; e < p.edgeCount; ++e) {
        const Edge& edge = p.edges[e];
        bool crosses = (yc >= edge.y0) & (yc < edge.y1);
        float x = edge.x0 + (yc - edge.y0) * edge.slope;
        left = crosses && x < left ? x : left;
        right = crosses && x > right ? x : right;
    }
    if (left >= right) return false;
    x0 = std::max(t.clipX0, ceilToInt(std::max(left, -1e6f) - 0.5f));
    x1 = std::min(t.clipX1, ceilToInt(std::min(right, 1e6f) - 0.5f));
    return x0 < x1;
}

// The source pixels of one span (premultiplied): a pointer into the texture for blits, else filled into scratch.
const uint32_t* sourceSpan(const Primitive& p, int x0, int y, int n, uint32_t* scratch)
{
    double xc = x0 + 0.5, yc = y + 0.5;
    const uint32_t* src = scratch;
    switch (p.fetch) {
    case Fetch::NONE:
        fillGouraud(p, xc, yc, n, scratch);
        return scratch;
    case Fetch::BLIT: {
        const Texture& tex = *p.texture;
        int tx = x0 + p.blitDx, ty = y + p.blitDy;
        if (ty >= 0 && ty < tex.getPixelsHigh() && tx >= 0 && tx + n <= tex.getPixelsWide()) {
            src = tex.getPixels() + static_cast<size_t>(ty) * tex.getPixelsWide() + tx;
            break;
        }
        // a blit reaching past the texture's border falls back to clamped sampling
        fetchNearest(tex, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch);
        break;
    }
    case Fetch::NEAREST:
        fetchNearest(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch);
        break;
    case Fetch::BILINEAR:
        fetchBilinear(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch,
                      p.gouraud || p.white ? nullptr : &p.color);
        if (!p.gouraud) return scratch;
        break;
    }
    if (p.gouraud) {
        uint32_t* factors = scratch + n;
        fillGouraud(p, xc, yc, n, factors);
        if (src != scratch) std::memcpy(scratch, src, n * sizeof(uint32_t));
        for (int i = 0; i < n; ++i) scratch[i] = modulate(scratch[i], factors[i]);
        return scratch;
    }
    if (!p.white) {
        if (src != scratch) std::memcpy(scratch, src, n * sizeof(uint32_t));
        modulateFlat(scratch, n, p.color);
        return scratch;
    }
    return src;
}

void drawPrimitive(const Primitive& p, const Target& t, int y0, int y1, const uint8_t* mask, uint32_t* scratch)
{
    if (p.invisible) return;
    int yBegin = std::max(p.rowBegin, y0), yEnd = std::min(p.rowEnd, y1);
    for (int y = yBegin; y < yEnd; ++y) {
        int x0, x1;
        if (!rowSpan(p, t, y, x0, x1)) continue;
        int n = x1 - x0;
        uint32_t* dst = t.pixels + static_cast<size_t>(y) * t.width + x0;
        const uint8_t* m = mask ? mask + static_cast<size_t>(y) * t.width + x0 : nullptr;
        if (!p.texture && !p.gouraud) {
            blendColorAny(p.blend, dst, p.color, n, m);
            continue;
        }
        if (!m && p.fetch == Fetch::BILINEAR && !p.gouraud && p.blend == Blend::OVER) {
            double xc = x0 + 0.5, yc = y + 0.5;
            fetchBilinear(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch,
                          p.white ? nullptr : &p.color, dst);
            continue;
        }
        const uint32_t* src = sourceSpan(p, x0, y, n, scratch);
        if (!m && p.fetch == Fetch::BLIT && p.white && p.texture->isOpaque() && p.blend != Blend::ADD) {
            std::memcpy(dst, src, n * sizeof(uint32_t));
            continue;
        }
        blendSpanAny(p.blend, dst, src, n, m);
    }
}

void markPrimitive(const Primitive& p, const Target& t, int y0, int y1, uint8_t* mask, const Command& clip,
                   uint32_t* scratch)
{
    int yBegin = std::max(p.rowBegin, y0), yEnd = std::min(p.rowEnd, y1);
    for (int y = yBegin; y < yEnd; ++y) {
        int x0, x1;
        if (!rowSpan(p, t, y, x0, x1)) continue;
        int n = x1 - x0;
        uint8_t* m = mask + static_cast<size_t>(y) * t.width + x0;
        if (clip.everyPixel) {
            std::memset(m, 255, n);
            continue;
        }
        if (!p.texture && !p.gouraud) {
            if ((p.color >> 24) > clip.threshold) std::memset(m, 255, n);
            continue;
        }
        const uint32_t* src = sourceSpan(p, x0, y, n, scratch);
        for (int i = 0; i < n; ++i)
            if ((src[i] >> 24) > clip.threshold) m[i] = 255;
    }
}

} // namespace

void useVectorCode(bool on)
{
#if defined(__x86_64__)
    vectorCode = on && haveAvx2();
#else
    (void)on;
#endif
}

bool setUp(Primitive& out, const PixelVertex* v, int count, const Texture* texture, Blend blend, const Target& target)
{
    out = Primitive();
    out.texture = texture;
    out.blend = blend;

    float ymin = v[0].y, ymax = v[0].y;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return false;
        ymin = std::min(ymin, v[i].y);
        ymax = std::max(ymax, v[i].y);
        const PixelVertex& a = v[i];
        const PixelVertex& b = v[(i + 1) % count];
        if (a.y == b.y) continue;
        // edges run downwards so that a shared edge gives both neighbours the same x
        const PixelVertex& top = a.y < b.y ? a : b;
        const PixelVertex& bottom = a.y < b.y ? b : a;
        out.edges[out.edgeCount++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
    }
    out.rowBegin = std::max(target.clipY0, static_cast<int>(std::ceil(std::max(ymin, -1e6f) - 0.5f)));
    out.rowEnd = std::min(target.clipY1, static_cast<int>(std::ceil(std::min(ymax, 1e6f) - 0.5f)));
    if (out.rowBegin >= out.rowEnd || out.edgeCount < 2) return false;

    bool sameColour = true;
    for (int i = 1; i < count; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) sameColour = false;
    out.color = packPixel(v[0].r, v[0].g, v[0].b, v[0].a);
    if (sameColour) {
        out.white = out.color == 0xffffffffu;
        out.invisible = v[0].a == 0 && blend != Blend::COPY;
    } else {
        out.gouraud = true;
        out.white = false;
        for (int k = 0; k < 4; ++k) {
            double values[3];
            for (int i = 0; i < 3; ++i) {
                const uint8_t ch[4] = {v[i].r, v[i].g, v[i].b, v[i].a};
                values[i] = ch[k];
            }
            if (!solvePlane(v, values, out.c[k])) return false;
        }
        // the planes of channel k are exact at each corner; add half a step so truncation rounds
        for (int k = 0; k < 4; ++k) out.c[k][2] += 0.5;
    }

    if (!texture) return true;
    double us[3] = {v[0].u, v[1].u, v[2].u}, vs[3] = {v[0].v, v[1].v, v[2].v};
    if (!solvePlane(v, us, out.u) || !solvePlane(v, vs, out.v)) return false;
    out.du = toFixed(out.u[0]);
    out.dv = toFixed(out.v[0]);
    out.opaqueCover = count == 4 && out.white && blend != Blend::ADD && texture->isOpaque();
    bool oneToOne = std::fabs(out.u[0] - 1) < 1e-5 && std::fabs(out.u[1]) < 1e-5 && std::fabs(out.v[0]) < 1e-5 &&
                    std::fabs(out.v[1] - 1) < 1e-5 && nearInteger(out.u[2]) && nearInteger(out.v[2]);
    if (oneToOne) {
        out.fetch = Fetch::BLIT;
        out.blitDx = static_cast<int>(std::floor(out.u[2] + 0.5));
        out.blitDy = static_cast<int>(std::floor(out.v[2] + 0.5));
        float xmin = v[0].x, xmax = v[0].x;
        for (int i = 1; i < count; ++i) xmin = std::min(xmin, v[i].x), xmax = std::max(xmax, v[i].x);
        // an opaque picture over the whole viewport, texel for pixel, inside its texture
        out.opaqueCover = out.opaqueCover && xmin <= target.clipX0 && xmax >= target.clipX1 && ymin <= target.clipY0 &&
                          ymax >= target.clipY1 && target.clipX0 + out.blitDx >= 0 && target.clipY0 + out.blitDy >= 0 &&
                          target.clipX1 + out.blitDx <= texture->getPixelsWide() &&
                          target.clipY1 + out.blitDy <= texture->getPixelsHigh();
    } else {
        out.fetch = texture->isSmooth() ? Fetch::BILINEAR : Fetch::NEAREST;
        out.opaqueCover = false;
    }
    return true;
}

void runBand(const Target& t, const std::vector<Command>& commands, const std::vector<Primitive>& primitives, int y0,
             int y1, uint32_t* scratch)
{
    std::vector<std::vector<uint8_t>>& masks = *t.masks;
    // What held before each open clipping level, so closing one restores it.
    struct Saved {
        const Command* writing;
        int active;
    };
    std::vector<Saved> open;
    int active = -1;                   // the level whose mask limits drawing
    const Command* writing = nullptr;  // the level still marking its shape
    const size_t rowPixels = static_cast<size_t>(t.width);
    const size_t first = y0 * rowPixels, last = y1 * rowPixels;
    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::Kind::CLEAR:
            if (!c.inverted) {
                std::fill(t.pixels + first, t.pixels + last, c.value);
                break;
            }
            // the next draw covers the viewport: only the letterbox needs the colour
            for (int y = y0; y < y1; ++y) {
                uint32_t* row = t.pixels + y * rowPixels;
                if (y < t.clipY0 || y >= t.clipY1) {
                    std::fill(row, row + t.width, c.value);
                } else {
                    std::fill(row, row + t.clipX0, c.value);
                    std::fill(row + t.clipX1, row + t.width, c.value);
                }
            }
            break;
        case Command::Kind::DRAW: {
            const Primitive& p = primitives[c.value];
            if (writing) markPrimitive(p, t, y0, y1, masks[open.size() - 1].data(), *writing, scratch);
            else drawPrimitive(p, t, y0, y1, active >= 0 ? masks[active].data() : nullptr, scratch);
            break;
        }
        case Command::Kind::CLIP_BEGIN:
            open.push_back({writing, active});
            std::memset(masks[open.size() - 1].data() + first, 0, last - first);
            writing = &c;
            break;
        case Command::Kind::CLIP_APPLY: {
            if (open.empty() || !writing) break;
            uint8_t* m = masks[open.size() - 1].data();
            const uint8_t* parent = active >= 0 ? masks[active].data() : nullptr;
            for (size_t i = first; i < last; ++i) {
                uint8_t inside = c.inverted ? (m[i] ? 0 : 255) : m[i];
                m[i] = parent ? (inside & parent[i]) : inside;
            }
            writing = nullptr;
            active = static_cast<int>(open.size()) - 1;
            break;
        }
        case Command::Kind::CLIP_END:
            if (open.empty()) break;
            writing = open.back().writing;
            active = open.back().active;
            open.pop_back();
            break;
        }
    }
}

} // namespace raster
} // namespace engine
