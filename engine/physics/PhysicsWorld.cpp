/*
 * Runs a Chipmunk space for one scene and turns its collision callbacks into listener calls in a
 * stable order. The scheduler's update feeds step, which cuts the time into sub-steps; each one
 * steps the space, tells the separations, moves the nodes to their bodies and finally applies the
 * body changes queued meanwhile. A removed body loses its world_ pointer at once, even if it
 * leaves the space later. Since isLive tests that pointer, its contacts fall silent immediately.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsContactListener.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Arbiter user data: the pair's begin was heard, so its separate is due.
void* const REPORTED = reinterpret_cast<void*>(1);

// Debian's Chipmunk is a debug build that prints a banner on stdout with its first space; tools print JSON
// there, so that first space is made with stdout pointed at /dev/null.
void createFirstSpaceQuietly()
{
    // The static initialiser runs the block once per process, however many worlds are made.
    static const bool done = [] {
        // Flushed first so that text already buffered still goes to the real stdout.
        std::fflush(stdout);
        int saved = dup(STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        bool redirected = saved >= 0 && quiet >= 0 && dup2(quiet, STDOUT_FILENO) >= 0;
        cpSpaceFree(cpSpaceNew());
        // The banner may still sit in the buffer; it has to go out before stdout is restored.
        std::fflush(stdout);
        if (redirected) dup2(saved, STDOUT_FILENO);
        if (saved >= 0) close(saved);
        if (quiet >= 0) close(quiet);
        return true;
    }();
    (void)done;
}

void shapesOf(cpArbiter* arbiter, PhysicsShape*& a, PhysicsShape*& b)
{
    cpShape *ca, *cb;
    cpArbiterGetShapes(arbiter, &ca, &cb);
    a = static_cast<PhysicsShape*>(cpShapeGetUserData(ca));
    b = static_cast<PhysicsShape*>(cpShapeGetUserData(cb));
}
} // namespace

// Chipmunk's collision callbacks. Every pair reaches them (only negative groups are filtered by Chipmunk), so
// the masks decide here: begin hears the pair when it reports contact, pre-solve drops it for the step when it
// does not collide (this is how sensors work, and mask changes take effect at once).
struct PhysicsWorld::Handlers {
    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape *a, *b;
        shapesOf(arbiter, a, b);
        // Chipmunk may reuse the arbiter of a pair that touched shortly before, so the mark starts
        // out cleared.
        cpArbiterSetUserData(arbiter, nullptr);
        if (world->tearingDown_ || !world->isLive(a) || !world->isLive(b)) return cpFalse;
        // Returning true leaves the pair active without a report; pre-solve still decides whether
        // it collides.
        if (!PhysicsShape::reportsContact(*a, *b)) return cpTrue;
        // Marked before the listeners run, so the separate is due even when one of them returns
        // false.
        cpArbiterSetUserData(arbiter, REPORTED);
        PhysicsContact contact(arbiter, PhysicsContact::EventCode::BEGIN, a, b);
        bool keep = world->dispatch(contact);
        // A listener may have taken either body out, and such a pair must not go on to be solved.
        return keep && world->isLive(a) && world->isLive(b);
    }

    static cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape *a, *b;
        shapesOf(arbiter, a, b);
        // This false counts for the current step only, so the groups and masks are asked again at
        // the next one.
        if (!world->isLive(a) || !world->isLive(b) || !PhysicsShape::collides(*a, *b)) return cpFalse;
        if (cpArbiterGetUserData(arbiter) != REPORTED) return cpTrue;
        PhysicsContact contact(arbiter, PhysicsContact::EventCode::PRESOLVE, a, b);
        if (!world->dispatch(contact)) {
            // Ignored until the pair separates.
            cpArbiterIgnore(arbiter);
            return cpFalse;
        }
        return world->isLive(a) && world->isLive(b);
    }

    static void postSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape *a, *b;
        shapesOf(arbiter, a, b);
        if (cpArbiterGetUserData(arbiter) != REPORTED || !world->isLive(a) || !world->isLive(b)) return;
        PhysicsContact contact(arbiter, PhysicsContact::EventCode::POSTSOLVE, a, b);
        world->dispatch(contact);
    }

    static void separate(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        PhysicsShape *a, *b;
        shapesOf(arbiter, a, b);
        // Read before the mark is cleared, because the mark tells whether listeners heard the
        // begin.
        bool reported = cpArbiterGetUserData(arbiter) == REPORTED;
        cpArbiterSetUserData(arbiter, nullptr);
        // Chipmunk also calls this when shapes are taken out of the space. The body has then
        // usually left the world, and its contacts end without an event.
        if (!reported || world->tearingDown_ || !world->isLive(a) || !world->isLive(b)) return;
        // Chipmunk finds separations in an order that depends on memory addresses: they are told after the
        // sub-step, sorted.
        a->retain();
        b->retain();
        world->separations_.push_back({a, b});
    }
};

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene)
{
    createFirstSpaceQuietly();
    space_ = cpSpaceNew();
    cpSpaceSetUserData(space_, this);
    cpSpaceSetGravity(space_, cpv(gravity_.x, gravity_.y));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = Handlers::begin;
    handler->preSolveFunc = Handlers::preSolve;
    handler->postSolveFunc = Handlers::postSolve;
    handler->separateFunc = Handlers::separate;
    handler->userData = this;
    // The callback captures this, so the destructor has to unschedule it. The world is the key for
    // both calls.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM + 1,
                                                            [this](float dt) { update(dt); });
}

// Everything is taken out of the space first, then the references are dropped, and the space is
// freed last.
PhysicsWorld::~PhysicsWorld()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // Removing shapes makes Chipmunk end their contacts; this flag keeps those callbacks from
    // recording anything.
    tearingDown_ = true;
    locked_ = false;
    std::vector<PhysicsBody*> bodies;
    bodies.swap(bodies_);
    for (PhysicsBody* body : bodies) {
        body->world_ = nullptr;
        body->removeFromSpace(space_);
    }
    std::vector<PhysicsBody*> pending;
    pending.swap(pending_);
    for (PhysicsBody* body : pending) {
        body->queued_ = false;
        // A body removed during a step is no longer in bodies_ but can still be in the space.
        // Others in this list were taken out by the loop above or belong to another space, hence
        // the test.
        if (cpBodyGetSpace(body->body_) == space_) body->removeFromSpace(space_);
    }
    // One body can be in both lists with a reference from each, so the releases wait until both
    // loops are done with it.
    for (PhysicsBody* body : bodies) body->release();
    for (PhysicsBody* body : pending) body->release();
    for (Separation& s : separations_) {
        s.a->release();
        s.b->release();
    }
    for (ListenerEntry& e : listeners_) {
        e.listener->world_ = nullptr;
        e.listener->release();
        releaseOwner(e.owner);
    }
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        log("PhysicsWorld: gravity (%f, %f) ignored", gravity.x, gravity.y);
        return;
    }
    gravity_ = gravity;
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::setSpeed(float speed)
{
    if (!std::isfinite(speed) || speed < 0) {
        log("PhysicsWorld: speed %f ignored", speed);
        return;
    }
    speed_ = speed;
}

void PhysicsWorld::setSubsteps(int substeps) { substeps_ = std::clamp(substeps, 1, MAX_SUBSTEPS); }

void PhysicsWorld::setMaxStepLength(float seconds)
{
    // Zero must be refused because step divides by this value.
    if (!std::isfinite(seconds) || seconds <= 0) {
        log("PhysicsWorld: step length %f ignored", seconds);
        return;
    }
    maxStep_ = seconds;
}

void PhysicsWorld::update(float dt)
{
    if (autoStep_ && scene_->isRunning()) step(dt);
}

void PhysicsWorld::step(float dt)
{
    assert(!locked_ && "the world cannot be stepped from its own callbacks");
    if (locked_ || !std::isfinite(dt) || dt <= 0 || speed_ <= 0) return;
    double total = static_cast<double>(dt) * speed_;
    // The small allowance keeps an exact multiple from gaining a sub-step through rounding; a huge step is
    // clamped before it becomes an int.
    double wanted = std::min(std::ceil(total / maxStep_ - 1e-9), static_cast<double>(MAX_SUBSTEPS));
    // substeps_ is the lower limit. With a dt of 0.05, speed 1 and maxStep_ 0.02, 2.5 rounds up to
    // 3 sub-steps of about 0.0167 s; with substeps_ at 4 it would be 4 of 0.0125 s, as long as
    // MAX_SUBSTEPS allows it.
    int count = std::clamp(static_cast<int>(wanted), substeps_, MAX_SUBSTEPS);
    // The whole time is shared out, so when the count hits MAX_SUBSTEPS the sub-steps grow longer
    // than maxStep_ and no time is lost.
    double length = total / count;
    for (int i = 0; i < count; ++i) substep(length);
}

void PhysicsWorld::substep(double seconds)
{
    locked_ = true;
    cpSpaceStep(space_, seconds);
    // Still locked here, so body changes made by separate listeners wait for the flush like those
    // made inside the step.
    dispatchSeparations();
    // Nodes may do anything in their setPosition: removals wait, so the copy stays valid.
    std::vector<PhysicsBody*> bodies = bodies_;
    for (PhysicsBody* body : bodies)
        if (body->world_ == this) body->followBody();
    // Must come before flush, since syncSpace waits while the world is locked.
    locked_ = false;
    flush();
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    body->retain();
    // Set before syncSpace, which brings the space in line with it.
    body->world_ = this;
    bodies_.push_back(body);
    body->syncSpace();
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    body->world_ = nullptr;
    body->syncSpace();
    // Comes last because this may be the final reference to the body.
    body->release();
}

// The flag keeps a body from being listed twice, and the reference keeps it alive until flush even
// if its node and world let go of it.
void PhysicsWorld::queue(PhysicsBody* body)
{
    if (body->queued_) return;
    body->queued_ = true;
    body->retain();
    pending_.push_back(body);
}

void PhysicsWorld::flush()
{
    std::vector<PhysicsBody*> pending;
    // Swapped out so that a body queued again during syncSpace goes into a fresh list and does not
    // disturb this loop. For the same reason queued_ is cleared before the call.
    pending.swap(pending_);
    for (PhysicsBody* body : pending) {
        body->queued_ = false;
        body->syncSpace();
        body->release();
    }
}

// False for a shape that was taken off its body and for a body that left this world, even while
// Chipmunk still holds their pieces.
bool PhysicsWorld::isLive(const PhysicsShape* shape) const
{
    return shape && shape->body_ && shape->body_->world_ == this;
}

// The world retains the listener and its owner. The owner also acts as a switch: dispatch skips
// the listener while the owner is not running.
void PhysicsWorld::addContactListener(PhysicsContactListener* listener, Node* owner)
{
    assert(listener && !listener->world_ && "the listener is registered already");
    if (!listener || listener->world_) return;
    listener->retain();
    // The scene outlives its world: holding it would keep both for ever.
    if (owner && owner != scene_) owner->retain();
    listener->world_ = this;
    listeners_.push_back({listener, owner});
}

void PhysicsWorld::removeContactListener(PhysicsContactListener* listener)
{
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const ListenerEntry& e) { return e.listener == listener; });
    if (it == listeners_.end()) return;
    // Copied because erasing invalidates the iterator, and the entry leaves the list before any
    // release can run other code.
    ListenerEntry entry = *it;
    listeners_.erase(it);
    entry.listener->world_ = nullptr;
    entry.listener->release();
    releaseOwner(entry.owner);
}

void PhysicsWorld::releaseOwner(Node* owner)
{
    // Mirrors addContactListener: the scene was never retained, so it must not be released.
    if (owner && owner != scene_) owner->release();
}

bool PhysicsWorld::dispatch(PhysicsContact& contact)
{
    if (listeners_.empty()) return true;
    // Listeners may remove themselves or others: hold on to the ones being called.
    std::vector<ListenerEntry> entries = listeners_;
    for (ListenerEntry& e : entries) {
        e.listener->retain();
        if (e.owner) e.owner->retain();
    }
    // One false is enough to refuse the pair, but the remaining listeners are still called.
    bool keep = true;
    for (ListenerEntry& e : entries) {
        PhysicsContactListener* l = e.listener;
        // Checked just before each call, as an earlier listener may have removed or disabled this
        // one or stopped its owner.
        if (l->world_ != this || !l->enabled_ || (e.owner && !e.owner->isRunning())) continue;
        // A listener before this one took a body out: the contact is over.
        if (!isLive(contact.a_) || !isLive(contact.b_)) break;
        switch (contact.code_) {
        case PhysicsContact::EventCode::BEGIN:
            if (l->onContactBegin && !l->onContactBegin(contact)) keep = false;
            break;
        case PhysicsContact::EventCode::PRESOLVE:
            if (l->onContactPreSolve && !l->onContactPreSolve(contact)) keep = false;
            break;
        case PhysicsContact::EventCode::POSTSOLVE:
            if (l->onContactPostSolve) l->onContactPostSolve(contact);
            break;
        case PhysicsContact::EventCode::SEPARATE:
            if (l->onContactSeparate) l->onContactSeparate(contact);
            break;
        }
    }
    for (ListenerEntry& e : entries) {
        if (e.owner) e.owner->release();
        e.listener->release();
    }
    return keep;
}

void PhysicsWorld::dispatchSeparations()
{
    if (separations_.empty()) return;
    std::vector<Separation> separations;
    // Separations recorded while listeners run go into the emptied member and are told after the
    // next sub-step.
    separations.swap(separations_);
    std::sort(separations.begin(), separations.end(), [](const Separation& x, const Separation& y) {
        // Sorts by the first shape's serial, then the second's: (3,7), (2,9), (3,5) become (2,9),
        // (3,5), (3,7).
        return x.a->serial_ != y.a->serial_ ? x.a->serial_ < y.a->serial_ : x.b->serial_ < y.b->serial_;
    });
    for (Separation& s : separations) {
        // Checked again because a body may have left since the separation was recorded; the
        // references are dropped either way.
        if (isLive(s.a) && isLive(s.b)) {
            PhysicsContact contact(nullptr, PhysicsContact::EventCode::SEPARATE, s.a, s.b);
            dispatch(contact);
        }
        s.a->release();
        s.b->release();
    }
}

} // namespace engine
