#pragma once

namespace engine {

/// How a shape weighs, bounces and grips: restitution and friction multiply with the other shape's on contact.
struct PhysicsMaterial {
    /// Mass per square point.
    float density = 1.0f;
    /// Bounciness: 0 stops dead, 1 keeps all speed.
    float restitution = 0.5f;
    /// Coulomb friction coefficient.
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_)
    {
    }
};

} // namespace engine
