#include "engine/actions/MoveActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    if (!initWithDuration(duration)) return false;
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    // Whatever moved the node since our last step (another action, game code) carries our path along.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position)
{
    if (!initWithDuration(duration)) return false;
    end_ = position;
    return true;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    target_->setPosition(interpolate(start_, end_, t));
}

} // namespace engine
