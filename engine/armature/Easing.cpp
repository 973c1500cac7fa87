/*
 * Turns easing names from armature files into Easing values, and an Easing value with a linear
 * progress into eased progress. A new curve needs both a row in NAMES and a case in applyEasing:
 * without the row its name is unknown, without the case it runs as linear.
 */
#include "engine/armature/Easing.h"

#include "engine/actions/EasingCurves.h"

namespace engine {

namespace {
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

float applyEasing(Easing curve, float t)
{
    // The ends are fixed before any curve runs, so the start and end values are met exactly
    // whatever the curve. HOLD therefore gives 0 at t = 0.99 and jumps to 1 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
    case Easing::LINEAR: return t;
    case Easing::HOLD: return 0;
    case Easing::SINE_IN: return easing::sineIn(t);
    case Easing::SINE_OUT: return easing::sineOut(t);
    case Easing::SINE_IN_OUT: return easing::sineInOut(t);
    case Easing::QUAD_IN: return easing::quadIn(t);
    case Easing::QUAD_OUT: return easing::quadOut(t);
    case Easing::QUAD_IN_OUT: return easing::quadInOut(t);
    case Easing::CUBIC_IN: return easing::cubicIn(t);
    case Easing::CUBIC_OUT: return easing::cubicOut(t);
    case Easing::CUBIC_IN_OUT: return easing::cubicInOut(t);
    case Easing::BACK_IN: return easing::backIn(t);
    case Easing::BACK_OUT: return easing::backOut(t);
    case Easing::BACK_IN_OUT: return easing::backInOut(t);
    case Easing::ELASTIC_OUT: return easing::elasticOut(t);
    case Easing::BOUNCE_OUT: return easing::bounceOut(t);
    }
    return t;
}

// Writes out only on an exact, case-sensitive match, so the caller's value stands when the result
// is false.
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
