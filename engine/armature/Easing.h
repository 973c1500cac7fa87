#pragma once

#include <string>

namespace engine {

/// How a keyframe eases towards the next one; HOLD keeps the key's value until the next key.
enum class Easing {
    LINEAR,
    HOLD,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    ELASTIC_OUT,
    BOUNCE_OUT,
};

/// The eased progress for a linear progress t in 0..1 (back and elastic curves overshoot).
float applyEasing(Easing curve, float t);

/// The easing of a file name ("linear", "hold", "sineIn", "quadInOut", "backOut", ...); false when unknown.
bool easingFromName(const std::string& name, Easing& out);

} // namespace engine
