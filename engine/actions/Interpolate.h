#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// a + (b - a) * 1 need not round to b: the actions land on their end values exactly.

/// The value between a and b at progress t; exactly b at t = 1.
inline float interpolate(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

/// The point between a and b at progress t; exactly b at t = 1.
inline Vec2 interpolate(const Vec2& a, const Vec2& b, float t) { return t == 1 ? b : a + (b - a) * t; }

} // namespace engine
