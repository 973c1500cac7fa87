#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

inline int32_t toFixed(double v) { return static_cast<int32_t>(std::floor(v * 65536.0 + 0.5)); }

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

void fetchBilinear(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out)
{
    const uint32_t* px = tex.getPixels();
    const int w = tex.getPixelsWide(), h = tex.getPixelsHigh();
    const int32_t maxS = (w - 1) << 16, maxT = (h - 1) << 16;
    int32_t s = u - 32768, t = v - 32768;
    for (int i = 0; i < n; ++i, s += du, t += dv) {
        int32_t cs = s < 0 ? 0 : s > maxS ? maxS : s;
        int32_t ct = t < 0 ? 0 : t > maxT ? maxT : t;
        int x = cs >> 16, y = ct >> 16;
        const uint32_t* r0 = px + static_cast<size_t>(y) * w + x;
        int dx = x < w - 1 ? 1 : 0;
        int dy = y < h - 1 ? w : 0;
        uint32_t a = r0[0], b = r0[dx], c = r0[dy], d = r0[dy + dx];
        if ((a | b | c | d) == 0) {
            out[i] = 0;
            continue;
        }
        uint32_t fx = (cs >> 8) & 255, fy = (ct >> 8) & 255;
        uint32_t gx = 256 - fx, gy = 256 - fy;
        uint32_t rb0 = (((a & LANES) * gx + (b & LANES) * fx) >> 8) & LANES;
        uint32_t ag0 = ((((a >> 8) & LANES) * gx + ((b >> 8) & LANES) * fx) >> 8) & LANES;
        uint32_t rb1 = (((c & LANES) * gx + (d & LANES) * fx) >> 8) & LANES;
        uint32_t ag1 = ((((c >> 8) & LANES) * gx + ((d >> 8) & LANES) * fx) >> 8) & LANES;
        uint32_t rb = ((rb0 * gy + rb1 * fy) >> 8) & LANES;
        uint32_t ag = ((ag0 * gy + ag1 * fy) >> 8) & LANES;
        out[i] = rb | ag << 8;
    }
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

template <Blend B>
void blendSpan(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask)
{
    if (mask) {
        for (int i = 0; i < n; ++i)
            if (mask[i]) dst[i] = mix<B>(dst[i], src[i]);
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
        if (color == 0) return;
        uint32_t inverse = 255 - (color >> 24);
        for (int i = 0; i < n; ++i) dst[i] = color + scalePixel(dst[i], inverse);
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
    for (int e = 0; e < p.edgeCount; ++e) {
        const Edge& edge = p.edges[e];
        if (yc < edge.y0 || yc >= edge.y1) continue;
        float x = edge.x0 + (yc - edge.y0) * edge.slope;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (left >= right) return false;
    x0 = std::max(t.clipX0, static_cast<int>(std::ceil(left - 0.5f)));
    x1 = std::min(t.clipX1, static_cast<int>(std::ceil(right - 0.5f)));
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
        fetchBilinear(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch);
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
    bool oneToOne = std::fabs(out.u[0] - 1) < 1e-5 && std::fabs(out.u[1]) < 1e-5 && std::fabs(out.v[0]) < 1e-5 &&
                    std::fabs(out.v[1] - 1) < 1e-5 && nearInteger(out.u[2]) && nearInteger(out.v[2]);
    if (oneToOne) {
        out.fetch = Fetch::BLIT;
        out.blitDx = static_cast<int>(std::floor(out.u[2] + 0.5));
        out.blitDy = static_cast<int>(std::floor(out.v[2] + 0.5));
    } else {
        out.fetch = texture->isSmooth() ? Fetch::BILINEAR : Fetch::NEAREST;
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
            std::fill(t.pixels + first, t.pixels + last, c.value);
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
