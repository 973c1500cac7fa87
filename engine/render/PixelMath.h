#pragma once

// Arithmetic on packed premultiplied pixels (R | G << 8 | B << 16 | A << 24), shared by the rasteriser's parts.
// Every vector routine does exactly these sums, so any path gives the same bytes.
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {
namespace raster {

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

// Premultiplied source over destination.
inline uint32_t over(uint32_t d, uint32_t s)
{
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0 && s == 0) return d;
    return s + scalePixel(d, 255 - sa);
}

// Destination plus source, each channel capped at 255.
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

} // namespace raster
} // namespace engine
