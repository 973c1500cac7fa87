/*
 * A plain pair of floats with component-wise arithmetic, where each operator returns a new value
 * and leaves its operands alone.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

/// A width and a height in design points.
struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Not clamped at zero: 10 by 5 minus 4 by 8 gives 6 by -3.
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact comparison without tolerance, so sizes reached by different arithmetic may not match.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    /// The size as a vector (width, height).
    constexpr Vec2 asVec2() const { return {width, height}; }

    static const Size ZERO;
};

inline const Size Size::ZERO{0, 0};

} // namespace engine
