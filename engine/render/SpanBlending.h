#pragma once

#include <cstdint>

#include "engine/render/Rasterizer.h"

namespace engine {
namespace raster {

/// Premultiplied source pixels over a span of the surface.
void overSpan(uint32_t* dst, const uint32_t* src, int n);
/// Source pixels into a span with a blend, only where the mask (when given) is set.
void blendSpanAny(Blend b, uint32_t* dst, const uint32_t* src, int n, const uint8_t* mask);
/// One colour into a span with a blend, only where the mask (when given) is set.
void blendColorAny(Blend b, uint32_t* dst, uint32_t color, int n, const uint8_t* mask);

} // namespace raster
} // namespace engine
