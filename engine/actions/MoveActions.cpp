/*
 * Moves nodes in two ways: MoveBy hands an offset to placeAtOffset(), which keeps other movement,
 * while MoveTo sets points between the position read at start and its end, overriding other
 * movement.
 */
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

// At t = 0.5 a delta of (10, 0) asks for offset (5, 0) from the start, not for a step from the
// last update.
void MoveBy::update(float t) { placeAtOffset(delta_ * t); }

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
