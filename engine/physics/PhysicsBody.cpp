/*
 * Wraps a Chipmunk body and keeps it in step with a scene node, its shapes and a physics world.
 * Changes of type, shapes or world are recorded first; one routine, syncSpace, then brings
 * Chipmunk into line, or queues the body while the world is locked. Place flows both ways: the
 * node's transform is copied into the body, and a dynamic body's place is copied back to the node,
 * with a flag that keeps the second from setting off the first. Mass, centre and moment are
 * recomputed when the shapes change.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr double PI = 3.14159265358979323846;

// Passes zero in place of the space's gravity; damping and forces on the body still apply.
void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt)
{
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Rotation is summed up the parents: good for the uniform scales bodies are used with.
float parentRotation(const Node* node)
{
    float degrees = 0;
    for (const Node* p = node->getParent(); p; p = p->getParent()) degrees += p->getRotation();
    return degrees;
}

PhysicsBody* withShape(PhysicsShape* shape, bool dynamic)
{
    if (!shape) return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    body->setDynamic(dynamic);
    body->addShape(shape);
    return body;
}

void removePieces(const std::vector<cpShape*>& pieces)
{
    // Chipmunk asserts when a shape that is in no space is removed, so such pieces are passed
    // over.
    for (cpShape* piece : pieces)
        if (cpSpace* space = cpShapeGetSpace(piece)) cpSpaceRemoveShape(space, piece);
}
} // namespace

PhysicsBody* PhysicsBody::create() { return createWithInit<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(PhysicsShape::createCircle(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(PhysicsShape::createBox(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    return withShape(PhysicsShape::createPolygon(points, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    return withShape(PhysicsShape::createEdgeSegment(a, b, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset)
{
    return withShape(PhysicsShape::createEdgeBox(size, material, border, offset), false);
}

PhysicsBody::PhysicsBody() : body_(cpBodyNew(1, 1)) { cpBodySetUserData(body_, this); }

PhysicsBody::~PhysicsBody()
{
    // The world and the node both hold a reference while the body is in a space.
    assert(cpBodyGetSpace(body_) == nullptr);
    for (PhysicsShape* shape : shapes_) {
        shape->attach(nullptr, nullptr);
        shape->release();
    }
    for (PhysicsShape* shape : leaving_) {
        shape->attach(nullptr, nullptr);
        shape->release();
    }
    cpBodyFree(body_);
}

bool PhysicsBody::init()
{
    applyVelocityFunc();
    updateMass();
    return true;
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape)
{
    if (!shape) return nullptr;
    assert(shape->body_ == nullptr && "the shape belongs to a body already");
    // A shape removed from another body in a locked world has no body_ while its pieces are still
    // in the space, hence both tests.
    if (shape->body_ || shape->isInSpace()) {
        log("PhysicsBody: a shape still held by another body cannot be added");
        return nullptr;
    }
    shape->retain();
    shapes_.push_back(shape);
    shape->attach(this, body_);
    updateMass();
    syncSpace();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    auto it = std::find(shapes_.begin(), shapes_.end(), shape);
    if (it == shapes_.end()) return;
    shapes_.erase(it);
    // From now on no contact of it is reported, even while it waits to leave the space.
    shape->body_ = nullptr;
    // While its pieces are in a space, the shape keeps its reference in leaving_ until they are
    // taken out; with the world unlocked, the syncSpace call below does that at once.
    if (shape->isInSpace()) {
        leaving_.push_back(shape);
    } else {
        shape->attach(nullptr, nullptr);
        shape->release();
    }
    updateMass();
    syncSpace();
}

void PhysicsBody::removeAllShapes()
{
    std::vector<PhysicsShape*> all = shapes_;
    for (PhysicsShape* shape : all) removeShape(shape);
}

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == dynamic_) return;
    // Only the wish is stored here. In a locked world the Chipmunk type changes later, so until
    // then dynamic_ and cpBodyGetType may differ.
    dynamic_ = dynamic;
    syncSpace();
}

void PhysicsBody::setGravityEnable(bool enable)
{
    gravity_ = enable;
    applyVelocityFunc();
}

void PhysicsBody::applyVelocityFunc()
{
    cpBodySetVelocityUpdateFunc(body_, gravity_ ? cpBodyUpdateVelocity : updateVelocityWithoutGravity);
}

void PhysicsBody::setRotationEnable(bool enable)
{
    rotation_ = enable;
    // An infinite moment stops torques from changing the spin but would also preserve the present
    // spin, so that is zeroed.
    if (!enable && cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC) cpBodySetAngularVelocity(body_, 0);
    updateMass();
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (!dynamic_) return;
    if (!isFinite(velocity)) {
        log("PhysicsBody: velocity (%f, %f) ignored", velocity.x, velocity.y);
        return;
    }
    cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const
{
    cpVect v = cpBodyGetVelocity(body_);
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

void PhysicsBody::setAngularVelocity(float radians)
{
    if (!dynamic_ || !rotation_) return;
    if (!std::isfinite(radians)) {
        log("PhysicsBody: angular velocity %f ignored", radians);
        return;
    }
    cpBodySetAngularVelocity(body_, radians);
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(body_)); }

float PhysicsBody::getMass() const { return static_cast<float>(cpBodyGetMass(body_)); }

float PhysicsBody::getMoment() const { return static_cast<float>(cpBodyGetMoment(body_)); }

Vec2 PhysicsBody::getPosition() const
{
    cpVect p = cpBodyGetPosition(body_);
    return Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

// Chipmunk's angle is in radians and the node's in degrees with the opposite sign: an angle of
// PI/2 gives -90.
float PhysicsBody::getRotation() const { return static_cast<float>(-cpBodyGetAngle(body_) * 180.0 / PI); }

// The mask and group setters reach only the shapes present now, and the getters read the first
// shape alone, so shapes that differ are not told apart.
void PhysicsBody::setCategoryBitmask(int bits)
{
    for (PhysicsShape* s : shapes_) s->setCategoryBitmask(bits);
}

int PhysicsBody::getCategoryBitmask() const
{
    return shapes_.empty() ? PhysicsShape::ALL_BITS : shapes_.front()->getCategoryBitmask();
}

void PhysicsBody::setContactTestBitmask(int bits)
{
    for (PhysicsShape* s : shapes_) s->setContactTestBitmask(bits);
}

int PhysicsBody::getContactTestBitmask() const
{
    return shapes_.empty() ? PhysicsShape::ALL_BITS : shapes_.front()->getContactTestBitmask();
}

void PhysicsBody::setCollisionBitmask(int bits)
{
    for (PhysicsShape* s : shapes_) s->setCollisionBitmask(bits);
}

int PhysicsBody::getCollisionBitmask() const
{
    return shapes_.empty() ? PhysicsShape::ALL_BITS : shapes_.front()->getCollisionBitmask();
}

void PhysicsBody::setGroup(int group)
{
    for (PhysicsShape* s : shapes_) s->setGroup(group);
}

int PhysicsBody::getGroup() const { return shapes_.empty() ? 0 : shapes_.front()->getGroup(); }

void PhysicsBody::removeFromWorld()
{
    // The world keeps the body alive until it is out of the space.
    if (node_) node_->setPhysicsBody(nullptr);
}

// Sums mass, weighted centre and moment about the origin over the shapes, then moves the moment to
// the common centre. Bodies that are not dynamic are skipped, so syncSpace calls this again once a
// body has changed type.
void PhysicsBody::updateMass()
{
    if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
    double mass = 0, area = 0;
    for (PhysicsShape* s : shapes_) {
        mass += s->mass();
        area += s->area_;
    }
    // Without density the body still needs a positive mass to move: 1, shared out by area.
    bool fallback = !(mass > 0) || !std::isfinite(mass);
    double total = fallback ? 1.0 : mass;
    double cx = 0, cy = 0, momentAtOrigin = 0;
    for (PhysicsShape* s : shapes_) {
        // In the fallback, areas of 3 and 1 get masses 0.75 and 0.25; with no area at all the
        // shapes share equally.
        double m = !fallback ? s->mass() : area > 0 ? s->area_ / area : 1.0 / static_cast<double>(shapes_.size());
        double sx, sy, si;
        s->massProperties(m, sx, sy, si);
        cx += m * sx;
        cy += m * sy;
        momentAtOrigin += si;
    }
    cx /= total;
    cy /= total;
    // Parallel axis theorem: point masses of 1 at x = 0 and x = 2 give 4 about the origin and a
    // centre at 1, so 4 - 2 * 1 = 2.
    double moment = momentAtOrigin - total * (cx * cx + cy * cy);
    // Also covers a body without shapes, whose sums are all zero: it gets mass 1 and moment 1.
    if (!(moment > 0) || !std::isfinite(moment)) moment = total;

    // Chipmunk stores a body's place by its centre of gravity, so a new centre would move the
    // origin; it is read before and set again after.
    cpVect origin = cpBodyGetPosition(body_);
    cpBodySetMass(body_, total);
    cpBodySetMoment(body_, rotation_ ? moment : INFINITY);
    cpBodySetCenterOfGravity(body_, cpv(cx, cy));
    cpBodySetPosition(body_, origin);
}

// Holds one node at a time: detachFromNode must come before another is accepted. A running node
// brings the body into its world at once, otherwise only the node's place is taken.
bool PhysicsBody::attachToNode(Node* node)
{
    assert((node_ == nullptr || node_ == node) && "the body belongs to another node");
    if (node_ && node_ != node) return false;
    node_ = node;
    if (node->isRunning())
        onNodeEnter();
    else
        takeNodeTransform();
    return true;
}

void PhysicsBody::detachFromNode()
{
    onNodeExit();
    node_ = nullptr;
}

void PhysicsBody::onNodeEnter()
{
    Scene* scene = node_->getScene();
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    // Taken before the body joins the world, so that its shapes are indexed where the node is.
    takeNodeTransform();
    if (world == world_) return;
    if (world_) world_->removeBody(this);
    if (world) world->addBody(this);
}

void PhysicsBody::onNodeExit()
{
    if (world_) world_->removeBody(this);
}

void PhysicsBody::onNodeMoved()
{
    // Skips moves that followBody itself is making, which would write rounded float values back
    // into the body.
    if (!following_) takeNodeTransform();
}

void PhysicsBody::takeNodeTransform()
{
    Node* parent = node_->getParent();
    Vec2 p = parent ? parent->convertToWorldSpace(node_->getPosition()) : node_->getPosition();
    float degrees = node_->getRotation() + parentRotation(node_);
    if (!isFinite(p) || !std::isfinite(degrees)) {
        log("PhysicsBody: the node's place (%f, %f) turned %f is not finite", p.x, p.y, degrees);
        return;
    }
    cpBodySetPosition(body_, cpv(p.x, p.y));
    cpBodySetAngle(body_, -static_cast<double>(degrees) * PI / 180.0);
    if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC && cpBodyGetSpace(body_)) {
        // Chipmunk does not see static bodies move until their shapes are indexed again.
        reindex_ = true;
        syncSpace();
    }
}

void PhysicsBody::followBody()
{
    if (!node_ || cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
    cpVect p = cpBodyGetPosition(body_);
    Vec2 scenePoint(static_cast<float>(p.x), static_cast<float>(p.y));
    Node* parent = node_->getParent();
    Vec2 local = parent ? parent->convertToNodeSpace(scenePoint) : scenePoint;
    // The reverse of takeNodeTransform: a body at -PI/2 is turned 90, and a parent turned 60
    // leaves 30 for the node.
    float degrees = static_cast<float>(-cpBodyGetAngle(body_) * 180.0 / PI) - parentRotation(node_);
    following_ = true;
    node_->setPosition(local);
    if (node_->getRotation() != degrees) node_->setRotation(degrees);
    following_ = false;
}

// May be called repeatedly: it compares what Chipmunk has with what is wanted and makes up only
// the difference. While a world involved is locked, the body is queued there and nothing changes
// yet.
void PhysicsBody::syncSpace()
{
    cpSpace* want = world_ ? world_->space_ : nullptr;
    cpSpace* have = cpBodyGetSpace(body_);
    if (have && have != want) {
        // The old world is found through the space, as world_ may already name the new one or
        // none.
        PhysicsWorld* old = static_cast<PhysicsWorld*>(cpSpaceGetUserData(have));
        if (old->locked_) {
            old->queue(this);
            return;
        }
        removeFromSpace(have);
        have = nullptr;
    }
    if (want && world_->locked_) {
        world_->queue(this);
        return;
    }
    for (PhysicsShape* shape : leaving_) {
        removePieces(shape->pieces_);
        shape->attach(nullptr, nullptr);
        shape->release();
    }
    leaving_.clear();
    cpBodyType type = dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC;
    if (cpBodyGetType(body_) != type) {
        // Chipmunk sums masses from its own shape densities on the way to dynamic: ours are set after.
        cpBodySetType(body_, type);
        updateMass();
    }
    if (!want) {
        // A space indexes shapes afresh when they are added, so a pending reindex has nothing left
        // to do.
        reindex_ = false;
        return;
    }
    if (!have) cpSpaceAddBody(want, body_);
    for (PhysicsShape* shape : shapes_)
        for (cpShape* piece : shape->pieces_)
            if (!cpShapeGetSpace(piece)) cpSpaceAddShape(want, piece);
    if (reindex_) {
        cpSpaceReindexShapesForBody(want, body_);
        reindex_ = false;
    }
}

// Takes the pieces out before the body they hang on. Shapes in shapes_ stay attached, ready for
// another space, while those in leaving_ are detached and released.
void PhysicsBody::removeFromSpace(cpSpace* space)
{
    for (PhysicsShape* shape : leaving_) {
        removePieces(shape->pieces_);
        shape->attach(nullptr, nullptr);
        shape->release();
    }
    leaving_.clear();
    for (PhysicsShape* shape : shapes_) removePieces(shape->pieces_);
    if (cpBodyGetSpace(body_) == space) cpSpaceRemoveBody(space, body_);
    reindex_ = false;
}

} // namespace engine
