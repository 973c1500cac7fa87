/*
 * Sets up the two full-screen nodes, which read their size from the Director once, in init, and do
 * not follow later changes here.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Scene* Scene::create() { return createWithInit<Scene>(); }

Scene* Scene::createWithPhysics()
{
    auto* scene = new Scene();
    // The world is made only after init has succeeded.
    return autoreleasedIfInit(scene, scene->init() && scene->initWithPhysics());
}

// The scene owns its world; deleting null does nothing.
Scene::~Scene() { delete physicsWorld_; }

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics()
{
    // A repeated call keeps the world already made.
    if (!physicsWorld_) physicsWorld_ = new PhysicsWorld(this);
    return true;
}

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
