#pragma once

#include <functional>

#include "engine/base/base.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

class PhysicsWorld;

/// Hears the contacts of one world (PhysicsWorld::addContactListener). Begin and separate come for pairs whose
/// masks report contact; pre-solve and post-solve, every step they touch, only for those that also collide.
/// Begin returning false: the pair neither collides nor is solved until it separates. Pre-solve returning
/// false: the same, from this step on. Separate follows every heard begin unless a body left the world first
/// (its contacts then end without a word). Empty callbacks count as true. Listeners run in the order added.
class PhysicsContactListener : public Ref {
public:
    /// A new listener with no callbacks.
    static PhysicsContactListener* create();

    /// Switches it off without removing it.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    /// The world it listens to, or none.
    PhysicsWorld* getWorld() const { return world_; }

    std::function<bool(PhysicsContact&)> onContactBegin;
    std::function<bool(PhysicsContact&)> onContactPreSolve;
    std::function<void(PhysicsContact&)> onContactPostSolve;
    std::function<void(PhysicsContact&)> onContactSeparate;

private:
    friend class PhysicsWorld;
    PhysicsContactListener() = default;

    bool enabled_ = true;
    PhysicsWorld* world_ = nullptr;
};

} // namespace engine
