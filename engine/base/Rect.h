#pragma once

#include <algorithm>

#include "engine/base/Size.h"

namespace engine {

/// An axis-aligned rectangle: origin at its bottom left, and a size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    /// Whether the point lies inside or on the border.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Whether the two rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    /// The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const
    {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// Whether a circle of the given centre and radius overlaps the rectangle.
    bool intersectsCircle(const Vec2& centre, float radius) const
    {
        float cx = std::clamp(centre.x, getMinX(), getMaxX());
        float cy = std::clamp(centre.y, getMinY(), getMaxY());
        return Vec2(cx, cy).distanceSquared(centre) <= radius * radius;
    }

    static const Rect ZERO;
};

inline const Rect Rect::ZERO{0, 0, 0, 0};

} // namespace engine
