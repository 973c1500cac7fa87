/*
 * Holds colours as three bytes, four bytes or four floats and converts between them. Going to a
 * wider type is implicit through the converting constructors, while going from floats back to
 * bytes takes an explicit call, since it clamps and rounds. A default-constructed colour is opaque
 * white in all three types.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

/// An opaque colour of three bytes.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

/// A colour with alpha, four bytes.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes opaque.
    constexpr Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, TRANSPARENT;
};

/// A colour with alpha, four floats from 0 to 1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps the byte range onto 0 to 1 exactly at both ends; 127 becomes about
    // 0.498.
    constexpr Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr Color4F(const Color3B& c, float a_ = 1) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
    // Exact float comparison: two colours that round to the same bytes can still differ here.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
    /// The colour rounded to bytes.
    constexpr Color4B toColor4B() const
    {
        return {toByte(r), toByte(g), toByte(b), toByte(a)};
    }

    static const Color4F WHITE, BLACK;

private:
    // The range tests come before the cast because converting an out-of-range float to a byte is
    // undefined. Adding 0.5 turns truncation into rounding: 0.5 gives 127.5, then 128.
    static constexpr uint8_t toByte(float v) { return v <= 0 ? 0 : v >= 1 ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f); }
};

// Defined outside the struct because a type is incomplete within its own body; inline lets many
// sources include the header and share one object.
inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};
inline const Color3B Color3B::RED{255, 0, 0};
inline const Color3B Color3B::GREEN{0, 255, 0};
inline const Color3B Color3B::BLUE{0, 0, 255};
inline const Color3B Color3B::YELLOW{255, 255, 0};
inline const Color3B Color3B::ORANGE{255, 127, 0};
inline const Color3B Color3B::GRAY{166, 166, 166};
inline const Color4B Color4B::WHITE{255, 255, 255, 255};
inline const Color4B Color4B::BLACK{0, 0, 0, 255};
inline const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
inline const Color4F Color4F::WHITE{1, 1, 1, 1};
inline const Color4F Color4F::BLACK{0, 0, 0, 1};

} // namespace engine
