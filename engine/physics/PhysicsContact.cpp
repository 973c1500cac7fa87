/*
 * Lets listeners read and adjust the Chipmunk arbiter behind a contact event, converting its
 * values to engine types. Separate events carry no arbiter, so the accessors that need one check
 * for it and fall back to zero or empty data. The event code narrows this further: changes are
 * taken only in pre-solve, and the impulse is given only in post-solve.
 */
#include "engine/physics/PhysicsContact.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

namespace {
Vec2 toVec2(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

Node* nodeOf(const PhysicsShape* shape) { return shape && shape->getBody() ? shape->getBody()->getNode() : nullptr; }
} // namespace

Node* PhysicsContact::getNodeA() const { return nodeOf(a_); }

Node* PhysicsContact::getNodeB() const { return nodeOf(b_); }

PhysicsContactData PhysicsContact::getContactData() const
{
    PhysicsContactData data;
    if (!arbiter_) return data;
    cpContactPointSet set = cpArbiterGetContactPointSet(arbiter_);
    // Capped at two because data.points has room for two.
    data.count = set.count < 2 ? set.count : 2;
    data.normal = toVec2(set.normal);
    for (int i = 0; i < data.count; ++i) data.points[i] = toVec2(set.points[i].pointA);
    return data;
}

float PhysicsContact::getRestitution() const
{
    return arbiter_ ? static_cast<float>(cpArbiterGetRestitution(arbiter_)) : 0;
}

void PhysicsContact::setRestitution(float restitution)
{
    // Outside pre-solve, or for a negative or non-finite value, the call does nothing.
    if (arbiter_ && code_ == EventCode::PRESOLVE && std::isfinite(restitution) && restitution >= 0)
        cpArbiterSetRestitution(arbiter_, restitution);
}

float PhysicsContact::getFriction() const { return arbiter_ ? static_cast<float>(cpArbiterGetFriction(arbiter_)) : 0; }

void PhysicsContact::setFriction(float friction)
{
    if (arbiter_ && code_ == EventCode::PRESOLVE && std::isfinite(friction) && friction >= 0)
        cpArbiterSetFriction(arbiter_, friction);
}

Vec2 PhysicsContact::getTotalImpulse() const
{
    return arbiter_ && code_ == EventCode::POSTSOLVE ? toVec2(cpArbiterTotalImpulse(arbiter_)) : Vec2();
}

} // namespace engine
