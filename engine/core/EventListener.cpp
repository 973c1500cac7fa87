/*
 * Creates listeners as autoreleased objects: a caller must register one, which makes the
 * dispatcher retain it, or retain it itself before the pool drains.
 */
#include "engine/core/EventListener.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const
{
    // The dispatcher adds an id when onTouchBegan returns true and removes it when the touch ends.
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> callback)
{
    auto* l = new EventListenerCustom();
    l->name_ = name;
    l->onEvent = std::move(callback);
    l->autorelease();
    return l;
}

} // namespace engine
