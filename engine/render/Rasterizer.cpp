/*
 * Turns triangles and quads into primitives and draws a recorded command list over a band of rows.
 * setUp works out edges, rows, planes and the cheapest way to fetch pixels; runBand later replays
 * the commands, and for each row of a draw rowSpan finds the covered pixels and sourceSpan their
 * colours. These are then blended into the target or, while a clip shape is being recorded, marked
 * in a mask. A band writes only its own rows of pixels and masks, so bands can run side by side if
 * each has its own scratch.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelMath.h"
#include "engine/render/SpanBlending.h"
#include "engine/render/TextureSampling.h"

namespace engine {
namespace raster {

namespace {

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

// 16.16 fixed point, saturated: a degenerate triangle can make a plane's slope huge (or NaN, taken as 0).
inline int32_t toFixed(double v)
{
    // The added half makes the floor round to nearest. Both range tests are negated because a NaN
    // fails every comparison and so ends up in the first branch, before the cast.
    double f = v * 65536.0 + 0.5;
    if (!(f > -2147483648.0)) return f == f ? INT32_MIN : 0;
    if (!(f < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(floorToInt(f));
}

inline double plane(const double p[3], double x, double y) { return p[0] * x + p[1] * y + p[2]; }

// Solves a x + b y + c through three points; false when they are collinear.
bool solvePlane(const PixelVertex* v, const double values[3], double out[3])
{
    // Works relative to the first corner by Cramer's rule; det is twice the triangle's signed
    // area. Corners (0,0), (10,0), (0,5) with values 0, 10, 0 give det = 50, a = 10 * 5 / 50 = 1,
    // b = 0 and c = 0. A quad's fourth corner isn't looked at: it gets whatever the plane of the
    // first three yields.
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

// Whether four corners make an upright rectangle holding the whole clip rectangle.
bool coversClipRect(const PixelVertex* v, const Target& t)
{
    float xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, v[i].x), xmax = std::max(xmax, v[i].x);
        ymin = std::min(ymin, v[i].y), ymax = std::max(ymax, v[i].y);
    }
    // Exact comparison works here because the extremes are copies of corner coordinates. A slanted
    // quad has a corner off the extremes and fails.
    for (int i = 0; i < 4; ++i)
        if ((v[i].x != xmin && v[i].x != xmax) || (v[i].y != ymin && v[i].y != ymax)) return false;
    return xmin <= t.clipX0 && xmax >= t.clipX1 && ymin <= t.clipY0 && ymax >= t.clipY1;
}

void fillGouraud(const Primitive& p, double x, double y, int n, uint32_t* out)
{
    // The planes are evaluated once, at the first pixel's centre, then stepped by their x slope in
    // 16.16 fixed point. The shift below rounds down; the half that setUp adds to each plane turns
    // this into rounding to nearest, so 99.7 is held as 100.2 and gives 100.
    int32_t value[4], step[4];
    for (int k = 0; k < 4; ++k) {
        value[k] = toFixed(plane(p.c[k], x, y));
        step[k] = toFixed(p.c[k][0]);
    }
    for (int i = 0; i < n; ++i) {
        int32_t ch[4];
        for (int k = 0; k < 4; ++k) {
            int32_t c = value[k] >> 16;
            // Stepping can drift just past either end of the range, and narrowing 256 to 8 bits
            // would wrap it to 0.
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
    // Four equal factors are a plain fade, which scalePixel does two channels at a time. Zero
    // pixels are skipped in both loops since their product is zero anyway.
    if (r == a && g == a && b == a) {
        for (int i = 0; i < n; ++i)
            if (px[i]) px[i] = scalePixel(px[i], a);
        return;
    }
    for (int i = 0; i < n; ++i)
        if (px[i]) px[i] = modulate(px[i], m);
}

// Where one row of a primitive lies: [x0, x1) after clipping; false when empty.
bool rowSpan(const Primitive& p, const Target& t, int y, int& x0, int& x1)
{
    // Rows are sampled at pixel centres. The span runs from the leftmost to the rightmost
    // crossing, which suits convex shapes; a notch in a concave quad would be filled.
    float yc = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    // without branches: which edges a row crosses changes from row to row
    for (int e = 0; e < p.edgeCount; ++e) {
        const Edge& edge = p.edges[e];
        // Half-open, so a corner where one edge ends and the next begins is counted once. The
        // single & evaluates both sides and avoids a branch.
        bool crosses = (yc >= edge.y0) & (yc < edge.y1);
        float x = edge.x0 + (yc - edge.y0) * edge.slope;
        left = crosses && x < left ? x : left;
        right = crosses && x > right ? x : right;
    }
    // A row that no edge crosses keeps the starting values, left far above right, and is dropped
    // here.
    if (left >= right) return false;
    // A pixel belongs to the span when its centre lies in [left, right). For 2.3 to 5.5 this gives
    // ceil(1.8) = 2 and ceil(5.0) = 5, so pixels 2, 3 and 4; a neighbour starting at 5.5 begins
    // with pixel 5, leaving neither gap nor overlap.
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
            // Points straight at the texture's own pixels, so the tinting steps below copy them to
            // scratch before changing them.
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
        // The flat colour is handed to the fetch, which is why a span without gouraud returns at
        // once: going on to modulateFlat would tint it twice.
        fetchBilinear(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch,
                      p.gouraud || p.white ? nullptr : &p.color);
        if (!p.gouraud) return scratch;
        break;
    }
    if (p.gouraud) {
        // The colour factors go behind the n fetched pixels, so scratch must hold twice the widest
        // span.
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
        // The colour doesn't change along x, so one evaluation serves the whole row.
        if (p.rowColour) {
            uint32_t colour;
            fillGouraud(p, x0 + 0.5, y + 0.5, 1, &colour);
            blendColorAny(p.blend, dst, colour, n, m);
            continue;
        }
        // Passing dst lets fetchBilinear finish the row itself, without a second pass through
        // scratch. Masked rows take the general path below.
        if (!m && p.fetch == Fetch::BILINEAR && !p.gouraud && p.blend == Blend::OVER) {
            double xc = x0 + 0.5, yc = y + 0.5;
            fetchBilinear(*p.texture, toFixed(plane(p.u, xc, yc)), toFixed(plane(p.v, xc, yc)), p.du, p.dv, n, scratch,
                          p.white ? nullptr : &p.color, dst);
            continue;
        }
        const uint32_t* src = sourceSpan(p, x0, y, n, scratch);
        // An untinted opaque texel replaces what lies under it, so copying gives the blended
        // result. ADD still needs the destination.
        if (!m && p.fetch == Fetch::BLIT && p.white && p.texture->isOpaque() && p.blend != Blend::ADD) {
            std::memcpy(dst, src, n * sizeof(uint32_t));
            continue;
        }
        blendSpanAny(p.blend, dst, src, n, m);
    }
}

// Writes 255 where the shape covers and leaves other bytes alone, so several draws add up to one
// clip shape. invisible isn't tested: with everyPixel set, even a fully transparent draw marks its
// area.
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
            // The comparison is strict: at a threshold of 128, alpha 128 stays outside and 129 is
            // in.
            if ((p.color >> 24) > clip.threshold) std::memset(m, 255, n);
            continue;
        }
        const uint32_t* src = sourceSpan(p, x0, y, n, scratch);
        for (int i = 0; i < n; ++i)
            if ((src[i] >> 24) > clip.threshold) m[i] = 255;
    }
}

} // namespace

// Returns false when there is nothing to draw: a corner that isn't finite, no row centre inside
// the clip rectangle, or collinear corners where a plane is needed. out is then only partly filled
// and must not be used.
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
        // A level edge crosses no row and would divide by zero in the slope.
        if (a.y == b.y) continue;
        // edges run downwards so that a shared edge gives both neighbours the same x
        const PixelVertex& top = a.y < b.y ? a : b;
        const PixelVertex& bottom = a.y < b.y ? b : a;
        out.edges[out.edgeCount++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
    }
    // Same centre rule as in rowSpan: ymin 0.5 and ymax 3.5 give rows 0 up to but not including 3.
    out.rowBegin = std::max(target.clipY0, static_cast<int>(std::ceil(std::max(ymin, -1e6f) - 0.5f)));
    out.rowEnd = std::min(target.clipY1, static_cast<int>(std::ceil(std::min(ymax, 1e6f) - 0.5f)));
    if (out.rowBegin >= out.rowEnd || out.edgeCount < 2) return false;

    bool sameColour = true;
    for (int i = 1; i < count; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) sameColour = false;
    out.color = packPixel(v[0].r, v[0].g, v[0].b, v[0].a);
    if (sameColour) {
        out.white = out.color == 0xffffffffu;
        // COPY is excepted because it must still overwrite the destination with transparent
        // pixels.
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
        // The test for exactly zero x slopes picks out vertical gradients, where drawPrimitive can
        // blend one colour per row.
        out.rowColour = !texture && out.c[0][0] == 0 && out.c[1][0] == 0 && out.c[2][0] == 0 && out.c[3][0] == 0;
    }

    bool coversViewport = count == 4 && coversClipRect(v, target);
    if (!texture) {
        // For a triangle, 3 % count wraps to corner 0, so the same test serves both shapes without
        // reading past the end.
        bool opaque = blend == Blend::COPY || (blend == Blend::OVER && v[0].a == 255 && v[1].a == 255 &&
                                               v[2].a == 255 && v[3 % count].a == 255);
        out.opaqueCover = coversViewport && opaque;
        return true;
    }
    out.textureGeneration = texture->getGeneration();
    double us[3] = {v[0].u, v[1].u, v[2].u}, vs[3] = {v[0].v, v[1].v, v[2].v};
    if (!solvePlane(v, us, out.u) || !solvePlane(v, vs, out.v)) return false;
    out.du = toFixed(out.u[0]);
    out.dv = toFixed(out.v[0]);
    out.opaqueCover = coversViewport && out.white && blend != Blend::ADD && texture->isOpaque();
    // True when one pixel step is one texel step on each axis and the offset is whole. A quad from
    // x = 10 to 74 with u from 0 to 64 has u = x - 10, so blitDx is -10 and pixel 10 reads texel
    // 0.
    bool oneToOne = std::fabs(out.u[0] - 1) < 1e-5 && std::fabs(out.u[1]) < 1e-5 && std::fabs(out.v[0]) < 1e-5 &&
                    std::fabs(out.v[1] - 1) < 1e-5 && std::fabs(out.u[2]) < 1e6 && std::fabs(out.v[2]) < 1e6 &&
                    nearInteger(out.u[2]) && nearInteger(out.v[2]);
    if (oneToOne) {
        out.fetch = Fetch::BLIT;
        out.blitDx = static_cast<int>(std::floor(out.u[2] + 0.5));
        out.blitDy = static_cast<int>(std::floor(out.v[2] + 0.5));
        // an opaque picture over the whole viewport, texel for pixel, inside its texture
        out.opaqueCover = out.opaqueCover && target.clipX0 + out.blitDx >= 0 && target.clipY0 + out.blitDy >= 0 &&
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
    // There is one mask per clip level, each spanning the whole surface, so the target must bring
    // as many masks as the clips nest deep.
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
    // Offsets of the band's first pixel and of the one past its last; they index pixels and masks
    // alike.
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
            // While a level is being marked, draws go to the mask of the innermost open level and
            // leave the pixels untouched.
            if (writing) markPrimitive(p, t, y0, y1, masks[open.size() - 1].data(), *writing, scratch);
            else drawPrimitive(p, t, y0, y1, active >= 0 ? masks[active].data() : nullptr, scratch);
            break;
        }
        case Command::Kind::CLIP_BEGIN:
            // The outer state is saved before it changes. active stays as it was, so CLIP_APPLY
            // can still find the parent's mask. Clearing is limited to this band's rows, since
            // other bands use the same mask.
            open.push_back({writing, active});
            std::memset(masks[open.size() - 1].data() + first, 0, last - first);
            writing = &c;
            break;
        case Command::Kind::CLIP_APPLY: {
            if (open.empty() || !writing) break;
            uint8_t* m = masks[open.size() - 1].data();
            const uint8_t* parent = active >= 0 ? masks[active].data() : nullptr;
            for (size_t i = first; i < last; ++i) {
                // Mask bytes are 0 or 255, so a bitwise AND intersects with the parent: a nested
                // clip can narrow the outer one but not widen it, even when inverted.
                uint8_t inside = c.inverted ? (m[i] ? 0 : 255) : m[i];
                m[i] = parent ? (inside & parent[i]) : inside;
            }
            writing = nullptr;
            active = static_cast<int>(open.size()) - 1;
            break;
        }
        case Command::Kind::CLIP_END:
            if (open.empty()) break;
            // Going back to the saved level makes its mask limit drawing again; that mask is
            // intact because the inner level wrote to its own.
            writing = open.back().writing;
            active = open.back().active;
            open.pop_back();
            break;
        }
    }
}

} // namespace raster
} // namespace engine
