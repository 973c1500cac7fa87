#include "engine/armature/Easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;

float bounceOut(float t)
{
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

struct Named {
    const char* name;
    Easing easing;
};

constexpr Named NAMES[] = {
    {"linear", Easing::LINEAR},        {"hold", Easing::HOLD},           {"sineIn", Easing::SINE_IN},
    {"sineOut", Easing::SINE_OUT},     {"sineInOut", Easing::SINE_IN_OUT}, {"quadIn", Easing::QUAD_IN},
    {"quadOut", Easing::QUAD_OUT},     {"quadInOut", Easing::QUAD_IN_OUT}, {"cubicIn", Easing::CUBIC_IN},
    {"cubicOut", Easing::CUBIC_OUT},   {"cubicInOut", Easing::CUBIC_IN_OUT}, {"backIn", Easing::BACK_IN},
    {"backOut", Easing::BACK_OUT},     {"backInOut", Easing::BACK_IN_OUT}, {"elasticOut", Easing::ELASTIC_OUT},
    {"bounceOut", Easing::BOUNCE_OUT},
};
} // namespace

float applyEasing(Easing easing, float t)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (easing) {
    case Easing::LINEAR: return t;
    case Easing::HOLD: return 0;
    case Easing::SINE_IN: return 1 - std::cos(t * PI / 2);
    case Easing::SINE_OUT: return std::sin(t * PI / 2);
    case Easing::SINE_IN_OUT: return -0.5f * (std::cos(PI * t) - 1);
    case Easing::QUAD_IN: return t * t;
    case Easing::QUAD_OUT: return t * (2 - t);
    case Easing::QUAD_IN_OUT: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::CUBIC_IN: return t * t * t;
    case Easing::CUBIC_OUT: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Easing::CUBIC_IN_OUT: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Easing::BACK_IN: return t * t * ((BACK + 1) * t - BACK);
    case Easing::BACK_OUT: {
        float u = t - 1;
        return u * u * ((BACK + 1) * u + BACK) + 1;
    }
    case Easing::BACK_IN_OUT: {
        const float s = BACK * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Easing::ELASTIC_OUT: {
        const float period = 0.3f;
        return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * PI) / period) + 1;
    }
    case Easing::BOUNCE_OUT: return bounceOut(t);
    }
    return t;
}

bool easingFromName(const std::string& name, Easing& out)
{
    for (const Named& n : NAMES) {
        if (name == n.name) {
            out = n.easing;
            return true;
        }
    }
    return false;
}

} // namespace engine
