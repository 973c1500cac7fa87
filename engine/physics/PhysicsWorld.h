#pragma once

#include <vector>

#include "engine/base/base.h"

struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsContactListener;
class PhysicsShape;
class Scene;

/// The simulation of one scene (Scene::createWithPhysics). Each frame, after the actions, it advances by the
/// frame's dt times its speed, cut into equal sub-steps no longer than the longest step; after every sub-step
/// the nodes of dynamic bodies follow them. Bodies, shapes and nodes may be added, changed and removed from
/// inside contact callbacks: whatever Chipmunk cannot take mid-step waits for the sub-step's end. The same
/// calls in the same order give the same results to the bit.
class PhysicsWorld {
public:
    /// The most sub-steps one frame takes; beyond it the sub-steps grow longer.
    static constexpr int MAX_SUBSTEPS = 64;

    /// A world stepped with the frame while the scene runs; the scene owns it.
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of every body with gravity on, in points per simulated second squared; (0, -98) at first.
    void setGravity(const Vec2& gravity);
    const Vec2& getGravity() const { return gravity_; }
    /// Simulated seconds per frame second (1 at first).
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    /// The fewest sub-steps a frame is cut into (1 at first).
    void setSubsteps(int substeps);
    int getSubsteps() const { return substeps_; }
    /// The longest sub-step in simulated seconds (1/60 at first): short enough that bubbles do not tunnel.
    void setMaxStepLength(float seconds);
    float getMaxStepLength() const { return maxStep_; }
    /// Whether the frame steps the world (on at first); off leaves it to step().
    void setAutoStep(bool on) { autoStep_ = on; }
    bool isAutoStep() const { return autoStep_; }
    /// Advances by dt frame seconds (times the speed) at once.
    void step(float dt);

    Scene* getScene() const { return scene_; }
    /// The bodies in the world, in the order they came.
    const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }

    /// Registers a listener; with an owner it hears only while the owner is running, and the world keeps the
    /// owner alive until the listener is removed.
    void addContactListener(PhysicsContactListener* listener, Node* owner = nullptr);
    /// Unregisters a listener (fine inside its own callback).
    void removeContactListener(PhysicsContactListener* listener);

private:
    friend class PhysicsBody;
    struct Handlers;
    struct ListenerEntry {
        PhysicsContactListener* listener;
        Node* owner;
    };
    struct Separation {
        PhysicsShape* a;
        PhysicsShape* b;
    };

    void update(float dt);
    void substep(double seconds);
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    /// Keeps a body until the step ends, then brings it in line with the space.
    void queue(PhysicsBody* body);
    void flush();
    bool isLive(const PhysicsShape* shape) const;
    /// Calls every listener; false when one of them said so.
    bool dispatch(PhysicsContact& contact);
    void dispatchSeparations();
    void releaseOwner(Node* owner);

    Scene* scene_;
    cpSpace* space_ = nullptr;
    Vec2 gravity_{0, -98};
    float speed_ = 1;
    int substeps_ = 1;
    float maxStep_ = 1.0f / 60;
    bool autoStep_ = true;
    bool locked_ = false;               // inside a sub-step: Chipmunk's space must not change
    bool tearingDown_ = false;          // contacts ending now are not news
    std::vector<PhysicsBody*> bodies_;  // retained
    std::vector<PhysicsBody*> pending_; // retained
    std::vector<ListenerEntry> listeners_;
    std::vector<Separation> separations_;
};

} // namespace engine
