#pragma once

#include "engine/base/base.h"

struct cpArbiter;

namespace engine {

class Node;
class PhysicsShape;

/// Where two shapes touch: up to two points on the surfaces and the normal from A towards B.
struct PhysicsContactData {
    int count = 0;
    Vec2 points[2];
    Vec2 normal;
};

/// One contact event between two shapes, handed to contact listeners; valid only during the call.
class PhysicsContact {
public:
    enum class EventCode { BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    EventCode getEventCode() const { return code_; }
    PhysicsShape* getShapeA() const { return a_; }
    PhysicsShape* getShapeB() const { return b_; }
    /// The node of shape A's body, or none.
    Node* getNodeA() const;
    /// The node of shape B's body, or none.
    Node* getNodeB() const;
    /// The touching points (none for separate).
    PhysicsContactData getContactData() const;
    /// The combined restitution used for this step; settable in pre-solve.
    float getRestitution() const;
    void setRestitution(float restitution);
    /// The combined friction used for this step; settable in pre-solve.
    float getFriction() const;
    void setFriction(float friction);
    /// The impulse the solver applied this step (post-solve; zero otherwise).
    Vec2 getTotalImpulse() const;

private:
    friend class PhysicsWorld;
    PhysicsContact(cpArbiter* arbiter, EventCode code, PhysicsShape* a, PhysicsShape* b)
        : arbiter_(arbiter), code_(code), a_(a), b_(b)
    {
    }

    cpArbiter* arbiter_; // none for separate: the pair is reported after the step
    EventCode code_;
    PhysicsShape* a_;
    PhysicsShape* b_;
};

} // namespace engine
