/*
 * Makes autoreleased listeners, so one lasts only if something, such as a world, retains it.
 */
#include "engine/physics/PhysicsContactListener.h"

namespace engine {

PhysicsContactListener* PhysicsContactListener::create()
{
    auto* listener = new PhysicsContactListener();
    listener->autorelease();
    return listener;
}

} // namespace engine
