#pragma once

namespace engine::easing {

// Easing curves: each maps a linear progress t in 0..1 to an eased one, 0 at 0 and 1 at 1
// (back and elastic curves overshoot on the way).

/// t to the power rate.
float rateIn(float t, float rate);
/// t to the power 1 / rate.
float rateOut(float t, float rate);
/// A rate ease in over the first half and a rate ease out over the second.
float rateInOut(float t, float rate);

/// 1 - cos(t pi / 2).
float sineIn(float t);
/// sin(t pi / 2).
float sineOut(float t);
/// (1 - cos(t pi)) / 2.
float sineInOut(float t);

/// t^2.
float quadIn(float t);
/// 1 - (1 - t)^2.
float quadOut(float t);
/// A quadratic ease in over the first half and out over the second.
float quadInOut(float t);

/// t^3.
float cubicIn(float t);
/// 1 + (t - 1)^3.
float cubicOut(float t);
/// A cubic ease in over the first half and out over the second.
float cubicInOut(float t);

/// 2^(10 (t - 1)), exactly 0 at 0.
float exponentialIn(float t);
/// 1 - 2^(-10 t), exactly 1 at 1.
float exponentialOut(float t);
/// An exponential ease in over the first half and out over the second, exact at 0 and 1.
float exponentialInOut(float t);

/// Pulls back a little before it goes: t^2 ((s + 1) t - s) with s = 1.70158.
float backIn(float t);
/// Overshoots a little and settles: u^2 ((s + 1) u + s) + 1 with u = t - 1.
float backOut(float t);
/// Pulls back at the start and overshoots at the end.
float backInOut(float t);

/// Springs past the end and swings back, settling at 1.
float elasticOut(float t);
/// Drops onto 1 and bounces three times, each lower.
float bounceOut(float t);

} // namespace engine::easing
