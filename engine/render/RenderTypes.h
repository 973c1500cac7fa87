#pragma once

#include <cstdint>

#include "engine/base/base.h"

namespace engine {

/// One corner of a drawn triangle: where (design points, world space), its colour (straight alpha) and,
/// for textured draws, where in the texture (texels, y down from the top row).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// The factors of a blend: result = source × src + destination × dst.
enum class BlendFactor : uint8_t { ZERO, ONE, SRC_ALPHA, ONE_MINUS_SRC_ALPHA, DST_COLOR, ONE_MINUS_DST_COLOR };

/// How a draw mixes with what is already there. Backends draw three kinds: over (the default), add
/// (any destination factor ONE) and copy (ONE, ZERO).
struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    /// Whether the draw adds light rather than covering.
    constexpr bool isAdditive() const { return dst == BlendFactor::ONE; }

    static const BlendFunc ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};

/// How the design area lies on the surface: the surface in pixels, the letterboxed viewport in pixels
/// (origin top left) and the design size it shows.
struct Projection {
    Size frame;
    Rect viewport;
    Size design;

    /// A surface showing a design area of the same size, pixel for pixel.
    static Projection identity(const Size& size) { return {size, Rect(0, 0, size.width, size.height), size}; }
    constexpr bool operator==(const Projection& o) const
    {
        return frame == o.frame && viewport == o.viewport && design == o.design;
    }
};

} // namespace engine
