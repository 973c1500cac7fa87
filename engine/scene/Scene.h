#pragma once

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

/// The root of one screen: as large as the design area, anchored at its bottom left.
class Scene : public Node {
public:
    /// A new scene the size of the design area.
    static Scene* create();
    /// A new scene with a physics world of its own.
    static Scene* createWithPhysics();
    ~Scene() override;

    bool init() override;
    /// Gives the scene a physics world (stepped with the frame); kept for the scene's life.
    bool initWithPhysics();
    /// The scene's physics world, or none.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }

private:
    PhysicsWorld* physicsWorld_ = nullptr;
};

/// A full-screen node that groups a screen's content.
class Layer : public Node {
public:
    /// A new layer the size of the design area.
    static Layer* create();
    bool init() override;
};

} // namespace engine
