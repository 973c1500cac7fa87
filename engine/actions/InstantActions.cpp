#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createWithInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    if (!function) return false;
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float)
{
    // The function may stop this action or remove the node; the action manager keeps us alive meanwhile.
    function_();
}

Show* Show::create() { return createWithInit<Show>(); }

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return createWithInit<Hide>(); }

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) { target_->setVisible(false); }

Place* Place::create(const Vec2& position) { return createWithInit<Place>(position); }

bool Place::init(const Vec2& position)
{
    position_ = position;
    return true;
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float)
{
    // The node may be freed inside this call: nothing after it may touch target_.
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
