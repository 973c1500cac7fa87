/*
 * Builds shapes from one or more Chipmunk pieces and holds the rules for which pairs collide or
 * report contact. Each factory checks its input, creates the pieces without a body and passes the
 * shape to finish, which links the pieces back to it, sums their area and sets the material.
 * Density and area then give the mass, which massProperties spreads over the pieces for the body.
 * Chipmunk itself knows only negative groups; the masks stay on this side and are read by the
 * world's callbacks.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
// Grows by one with each shape, so sorting by it follows creation order instead of memory
// addresses.
uint64_t nextSerial = 1;

bool positive(float v) { return std::isfinite(v) && v > 0; }

// NaN and infinity become 0 as well, so a material never holds a non-finite value.
cpFloat nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }
} // namespace

PhysicsShape::PhysicsShape(Type type) : type_(type), serial_(nextSerial++) {}

PhysicsShape::~PhysicsShape()
{
    // A body keeps its shapes until they are out of the space, so none is still in one here.
    for (cpShape* piece : pieces_) cpShapeFree(piece);
}

std::vector<cpVect> PhysicsShape::vertices(const cpShape* piece)
{
    int n = cpPolyShapeGetCount(piece);
    std::vector<cpVect> verts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) verts[static_cast<size_t>(i)] = cpPolyShapeGetVert(piece, i);
    return verts;
}

double PhysicsShape::pieceArea(const cpShape* piece) const
{
    switch (type_) {
    case Type::CIRCLE:
        // The inner radius of 0 makes it a full disc, not a ring.
        return cpAreaForCircle(0, cpCircleShapeGetRadius(piece));
    case Type::BOX:
    case Type::POLYGON: {
        std::vector<cpVect> verts = vertices(piece);
        // The sign of the polygon area depends on the winding of its vertices, hence the absolute
        // value.
        return std::fabs(cpAreaForPoly(static_cast<int>(verts.size()), verts.data(), 0));
    }
    case Type::EDGE_SEGMENT:
    case Type::EDGE_BOX:
        break;
    }
    return cpAreaForSegment(cpSegmentShapeGetA(piece), cpSegmentShapeGetB(piece), cpSegmentShapeGetRadius(piece));
}

PhysicsShape* PhysicsShape::finish(PhysicsShape* shape, const PhysicsMaterial& material)
{
    for (cpShape* piece : shape->pieces_) {
        // The collision callbacks get only Chipmunk shapes and find the owning PhysicsShape
        // through this pointer.
        cpShapeSetUserData(piece, shape);
        shape->area_ += shape->pieceArea(piece);
    }
    shape->setMaterial(material);
    // The caller gets an autoreleased shape and must retain it, or add it to a body, to keep it.
    shape->autorelease();
    return shape;
}

PhysicsShape* PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!positive(radius)) {
        log("PhysicsShape: circle radius %f is not positive", radius);
        return nullptr;
    }
    auto* shape = new PhysicsShape(Type::CIRCLE);
    shape->pieces_.push_back(cpCircleShapeNew(nullptr, radius, toCp(offset)));
    return finish(shape, material);
}

PhysicsShape* PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!positive(size.width) || !positive(size.height)) {
        log("PhysicsShape: box %f x %f has no area", size.width, size.height);
        return nullptr;
    }
    auto* shape = new PhysicsShape(Type::BOX);
    cpFloat hw = size.width / 2.0, hh = size.height / 2.0;
    // The offset is built into the corners, since a Chipmunk shape has no position of its own
    // within the body.
    shape->pieces_.push_back(
        cpBoxShapeNew2(nullptr, cpBBNew(offset.x - hw, offset.y - hh, offset.x + hw, offset.y + hh), 0));
    return finish(shape, material);
}

PhysicsShape* PhysicsShape::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                          const Vec2& offset)
{
    std::vector<cpVect> verts;
    for (const Vec2& p : points) {
        // Stopping early leaves fewer vertices than points, which the size check below turns into
        // a failure.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) break;
        verts.push_back(toCp(p + offset));
    }
    // Writing the area test as a negated comparison also rejects NaN. Points on one line, such as
    // (0,0), (1,1), (2,2), have area 0 and are refused.
    if (verts.size() < 3 || verts.size() != points.size() ||
        !(std::fabs(cpAreaForPoly(static_cast<int>(verts.size()), verts.data(), 0)) > 0)) {
        log("PhysicsShape: polygon of %zu points has no area", points.size());
        return nullptr;
    }
    auto* shape = new PhysicsShape(Type::POLYGON);
    // Chipmunk takes the convex hull of the points.
    shape->pieces_.push_back(
        cpPolyShapeNew(nullptr, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0));
    return finish(shape, material);
}

PhysicsShape* PhysicsShape::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                              float border)
{
    // Equal ends are allowed with a border above 0, which gives a round dot; without one there
    // would be nothing to touch. The negated comparison catches a NaN border.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) || !(border >= 0) ||
        !std::isfinite(border) || (a == b && border == 0)) {
        log("PhysicsShape: edge segment is degenerate");
        return nullptr;
    }
    auto* shape = new PhysicsShape(Type::EDGE_SEGMENT);
    shape->pieces_.push_back(cpSegmentShapeNew(nullptr, toCp(a), toCp(b), border));
    return finish(shape, material);
}

PhysicsShape* PhysicsShape::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                          const Vec2& offset)
{
    if (!positive(size.width) || !positive(size.height) || !(border >= 0) || !std::isfinite(border)) {
        log("PhysicsShape: edge box %f x %f (border %f) is degenerate", size.width, size.height, border);
        return nullptr;
    }
    auto* shape = new PhysicsShape(Type::EDGE_BOX);
    float hw = size.width / 2, hh = size.height / 2;
    Vec2 corners[4] = {offset + Vec2(-hw, -hh), offset + Vec2(hw, -hh), offset + Vec2(hw, hh), offset + Vec2(-hw, hh)};
    // The modulo joins the last corner to the first. A size of 100 x 50 without offset runs
    // (-50,-25), (50,-25), (50,25), (-50,25) and back.
    for (int i = 0; i < 4; ++i)
        shape->pieces_.push_back(cpSegmentShapeNew(nullptr, toCp(corners[i]), toCp(corners[(i + 1) % 4]), border));
    return finish(shape, material);
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    material_ = PhysicsMaterial(static_cast<float>(nonNegative(material.density)),
                                static_cast<float>(nonNegative(material.restitution)),
                                static_cast<float>(nonNegative(material.friction)));
    for (cpShape* piece : pieces_) {
        cpShapeSetElasticity(piece, material_.restitution);
        cpShapeSetFriction(piece, material_.friction);
    }
    // A new density changes the mass, so the body must recompute it; during finish there is no
    // body yet.
    if (body_) body_->updateMass();
}

void PhysicsShape::setDensity(float density) { setMaterial({density, material_.restitution, material_.friction}); }

void PhysicsShape::setRestitution(float restitution)
{
    setMaterial({material_.density, restitution, material_.friction});
}

void PhysicsShape::setFriction(float friction) { setMaterial({material_.density, material_.restitution, friction}); }

void PhysicsShape::setGroup(int group)
{
    group_ = group;
    // Chipmunk rejects pairs of one non-zero group early: only negative groups may use that.
    cpGroup cg = group < 0 ? static_cast<cpGroup>(static_cast<uint32_t>(group)) : CP_NO_GROUP;
    // The categories stay fully open so that pairs refused by the collision masks still reach the
    // world's callbacks and can report contact. Group -1 is passed as 4294967295, which is
    // non-zero and so filtered by Chipmunk.
    for (cpShape* piece : pieces_) cpShapeSetFilter(piece, cpShapeFilterNew(cg, CP_ALL_CATEGORIES, CP_ALL_CATEGORIES));
}

// A shared group settles the matter before the masks are read. Otherwise both directions must
// match: category 1 with collision mask 2 meets category 2 with mask 3, but not category 2 with
// mask 2, because 1 & 2 is 0.
bool PhysicsShape::collides(const PhysicsShape& a, const PhysicsShape& b)
{
    if (a.group_ != 0 && a.group_ == b.group_) return a.group_ > 0;
    return (a.category_ & b.collision_) != 0 && (b.category_ & a.collision_) != 0;
}

// One matching direction is enough here, and a positive group gives no shortcut. The result is
// independent of collides, so a pair can report contact while passing through each other.
bool PhysicsShape::reportsContact(const PhysicsShape& a, const PhysicsShape& b)
{
    if (a.group_ < 0 && a.group_ == b.group_) return false;
    return (a.category_ & b.contactTest_) != 0 || (b.category_ & a.contactTest_) != 0;
}

// The moment is taken about the body origin, not the centroid, so that the values of several
// shapes can be added. A circle of radius 2 and mass 4 at offset (3,0) gives 4 * (4 / 2 + 9) = 44
// and a centroid of (3,0).
void PhysicsShape::massProperties(double mass, double& cx, double& cy, double& momentAtOrigin) const
{
    cx = cy = momentAtOrigin = 0;
    for (cpShape* piece : pieces_) {
        // Each piece gets its share of the mass by area (equal shares when there is no area).
        double pieceMass = area_ > 0 ? mass * pieceArea(piece) / area_ : mass / static_cast<double>(pieces_.size());
        cpVect c = cpvzero;
        if (type_ == Type::CIRCLE) {
            c = cpCircleShapeGetOffset(piece);
            momentAtOrigin += cpMomentForCircle(pieceMass, 0, cpCircleShapeGetRadius(piece), c);
        } else if (type_ == Type::BOX || type_ == Type::POLYGON) {
            std::vector<cpVect> verts = vertices(piece);
            int n = static_cast<int>(verts.size());
            c = cpCentroidForPoly(n, verts.data());
            momentAtOrigin += std::fabs(cpMomentForPoly(pieceMass, n, verts.data(), cpvzero, 0));
        } else {
            cpVect a = cpSegmentShapeGetA(piece), b = cpSegmentShapeGetB(piece);
            c = cpvlerp(a, b, 0.5);
            momentAtOrigin += cpMomentForSegment(pieceMass, a, b, cpSegmentShapeGetRadius(piece));
        }
        cx += pieceMass * c.x;
        cy += pieceMass * c.y;
    }
    // Turns the weighted sums into a centroid; with no mass it stays at the origin instead of
    // dividing by zero.
    if (mass > 0) {
        cx /= mass;
        cy /= mass;
    }
}

// The pieces must be out of the space, as Chipmunk does not let an added shape change its body.
void PhysicsShape::attach(PhysicsBody* body, cpBody* cp)
{
    body_ = body;
    for (cpShape* piece : pieces_) cpShapeSetBody(piece, cp);
}

// Asks the first piece alone, which relies on all pieces of an edge box entering and leaving the
// space together.
bool PhysicsShape::isInSpace() const { return !pieces_.empty() && cpShapeGetSpace(pieces_.front()) != nullptr; }

} // namespace engine
