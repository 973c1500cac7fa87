/*
 * Computes easing curves as plain functions that keep no state and do not check the range of t.
 * Apart from sine, the in-out curves use one formula per half, both giving 0.5 at the middle, so
 * progress does not jump there.
 */
#include "engine/actions/EasingCurves.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
} // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }
float rateOut(float t, float rate) { return std::pow(t, 1 / rate); }
float rateInOut(float t, float rate)
{
    t *= 2;
    // After doubling, the second half measures back from the end: t = 0.75 becomes 1.5, and rate 2
    // gives 1 - 0.5 * 0.25 = 0.875.
    return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) { return 1 - std::cos(t * PI / 2); }
float sineOut(float t) { return std::sin(t * PI / 2); }
float sineInOut(float t) { return 0.5f * (1 - std::cos(t * PI)); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return t * (2 - t); }
float quadInOut(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t)
{
    float u = t - 1;
    return u * u * u + 1;
}
float cubicInOut(float t)
{
    if (t < 0.5f) return 4 * t * t * t;
    float u = 2 * t - 2;
    return 0.5f * u * u * u + 1;
}

// The power alone would give 2^-10, about 0.001, at t = 0.
float exponentialIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float exponentialOut(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float exponentialInOut(float t)
{
    if (t == 0 || t == 1) return t;
    t *= 2;
    return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float backIn(float t) { return t * t * ((BACK + 1) * t - BACK); }
float backOut(float t)
{
    float u = t - 1;
    return u * u * ((BACK + 1) * u + BACK) + 1;
}
float backInOut(float t)
{
    const float s = BACK * 1.525f;
    float u = t * 2;
    if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
    u -= 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

float elasticOut(float t)
{
    const float period = 0.3f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0.
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * PI) / period) + 1;
}

float bounceOut(float t)
{
    // Since 7.5625 is 2.75 squared, this arc reaches 1 at t = 1 / 2.75; the offsets below make
    // each later arc meet 1 at both ends.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace engine::easing
