#pragma once

#include <cmath>

namespace engine {

/// A 2-D vector or point in design points (y up).
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    /// Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Squared length, for comparisons without a square root.
    constexpr float lengthSquared() const { return x * x + y * y; }
    /// Distance to another point.
    float distance(const Vec2& o) const { return (*this - o).length(); }
    /// Squared distance to another point.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const
    {
        float l = length();
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    /// Normalizes in place.
    void normalize() { *this = getNormalized(); }
    /// Dot product.
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    /// The z of the 3-D cross product.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    /// Angle of this vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    /// Signed angle from this vector to another, in radians.
    float getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }
    /// This vector turned counter-clockwise by an angle in radians.
    Vec2 rotateByAngle(float radians) const
    {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    /// This vector turned around a pivot counter-clockwise by an angle in radians.
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const { return pivot + (*this - pivot).rotateByAngle(radians); }
    /// The perpendicular vector, turned a quarter counter-clockwise.
    constexpr Vec2 getPerp() const { return {-y, x}; }
    /// Linear interpolation towards another point.
    constexpr Vec2 lerp(const Vec2& o, float t) const { return *this + (o - *this) * t; }
    /// Unit vector of a math angle in radians.
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
inline const Vec2 Vec2::ZERO{0, 0};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

/// Degrees to radians.
constexpr float degreesToRadians(float d) { return d * 0.01745329252f; }
/// Radians to degrees.
constexpr float radiansToDegrees(float r) { return r * 57.29577951f; }

} // namespace engine
