#pragma once

namespace engine {

class PhysicsWorld;
class Scene;

/// The seam through which a scene gets its physics world without the scene module knowing the physics module.
struct PhysicsHook {
    using Create = PhysicsWorld* (*)(Scene* scene);
    using Destroy = void (*)(PhysicsWorld* world);

    /// Installed once by the physics module.
    static void install(Create create, Destroy destroy);
    /// A world for the scene, or none when no physics module is linked.
    static PhysicsWorld* createWorld(Scene* scene);
    /// Frees a world made by createWorld (none is fine).
    static void destroyWorld(PhysicsWorld* world);
};

} // namespace engine
