#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// The software rasteriser: convex polygons (triangles and parallelograms) with affine texture mapping,
// flat or Gouraud colour, three blends and stacked clipping masks. Frames are recorded as commands, then run
// band by band (rows), so bands can go to different threads and still give the same bytes.
namespace raster {

enum class Blend : uint8_t { OVER, ADD, COPY };
enum class Fetch : uint8_t { NONE, NEAREST, BILINEAR, BLIT };

/// A corner in surface pixels (y down) with texels and its colour as premultiplied modulation factors.
struct PixelVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

/// An edge crossing rows y0 <= y < y1: x = x0 + (y - y0) * slope.
struct Edge {
    float y0, y1, x0, slope;
};

/// A polygon ready for rasterising.
struct Primitive {
    Edge edges[4];
    uint8_t edgeCount = 0;
    int rowBegin = 0, rowEnd = 0;
    const Texture* texture = nullptr;
    uint64_t textureGeneration = 0;  // which pixels of the texture were drawn (they may be replaced)
    Fetch fetch = Fetch::NONE;
    Blend blend = Blend::OVER;
    bool gouraud = false;
    bool white = true;   // flat modulation that changes nothing
    bool invisible = false;  // fully transparent: marks a clipping shape but draws nothing
    bool opaqueCover = false;  // hides the whole viewport whatever lies beneath (nothing before it needs drawing)
    bool rowColour = false;    // untextured shading that changes only from row to row (one colour a row)
    uint32_t color = 0;  // flat colour (untextured) or flat modulation factors (textured), packed
    double u[3] = {}, v[3] = {};     // texel planes at pixel centres: p[0] x + p[1] y + p[2]
    double c[4][3] = {};             // premultiplied colour planes (0-255) for Gouraud shading
    int32_t du = 0, dv = 0;          // texels per pixel along x, 16.16
    int blitDx = 0, blitDy = 0;      // texel = pixel + offset, for BLIT
};

/// One step of a frame.
struct Command {
    enum class Kind : uint8_t { CLEAR, DRAW, CLIP_BEGIN, CLIP_APPLY, CLIP_END };
    Kind kind = Kind::DRAW;
    bool everyPixel = true;  // CLIP_BEGIN: every covered pixel marks, else only alpha above threshold
    bool inverted = false;   // CLIP_APPLY; CLEAR: only outside the viewport (an opaque picture covers the rest)
    uint8_t threshold = 0;
    uint32_t value = 0;      // DRAW: primitive index; CLEAR: packed colour
};

/// The surface a frame is drawn on, with the masks of each clipping depth (width × height each).
struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    std::vector<std::vector<uint8_t>>* masks = nullptr;
};

/// Prepares a convex polygon of 3 or 4 corners in order; false when it covers no row of the clip rows.
bool setUp(Primitive& out, const PixelVertex* corners, int count, const Texture* texture, Blend blend,
           const Target& target);

/// Lets the vector code run where the processor has it (the default) or keeps to plain code; both give the
/// same bytes.
void useVectorCode(bool on);

/// Runs the commands over the rows y0 to y1 (exclusive); scratch holds 2 × width + 8 pixels.
void runBand(const Target& target, const std::vector<Command>& commands, const std::vector<Primitive>& primitives,
             int y0, int y1, uint32_t* scratch);

} // namespace raster
} // namespace engine
