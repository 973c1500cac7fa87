/*
 * Keeps two function pointers that install replaces together and that createWorld and destroyWorld
 * call; while they are null, no world is made or freed.
 */
#include "engine/scene/PhysicsHook.h"

namespace engine {

namespace {
PhysicsHook::Create createFn = nullptr;
PhysicsHook::Destroy destroyFn = nullptr;
} // namespace

void PhysicsHook::install(Create create, Destroy destroy)
{
    createFn = create;
    destroyFn = destroy;
}

PhysicsWorld* PhysicsHook::createWorld(Scene* scene) { return createFn ? createFn(scene) : nullptr; }

void PhysicsHook::destroyWorld(PhysicsWorld* world)
{
    if (world && destroyFn) destroyFn(world);
}

} // namespace engine
