#pragma once

#include <cstdint>

namespace engine {

class Texture;

namespace raster {

/// Bilinear samples along a span (texel coordinates 16.16 at the first pixel, steps per pixel), times the
/// modulation factors when given. With `under`, the samples go straight over those pixels (source over) instead
/// of into out; out must hold n rounded up to eight either way.
void fetchBilinear(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out,
                   const uint32_t* factors, uint32_t* under = nullptr);
/// Nearest texels along a span, clamped to the texture.
void fetchNearest(const Texture& tex, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t* out);

} // namespace raster
} // namespace engine
