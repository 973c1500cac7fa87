/*
 * Turns nodes to an angle or by one, starting from the rotation read at start. RotateTo sets
 * angles along the short way, while RotateBy first takes over any turn made by others since its
 * last update.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return createWithInit<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    if (!initWithDuration(duration)) return false;
    end_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way: the difference folded into [-180, 180).
    diff_ = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign, so one correction is enough: from 350 to 10 the difference is -340 and
    // becomes 20, a turn on through 360.
    if (diff_ >= 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t)
{
    // start + diff equals the end only modulo 360: land on the angle asked for.
    target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createWithInit<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    if (!initWithDuration(duration)) return false;
    delta_ = degrees;
    return true;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t)
{
    // If we last set 30 and the node now stands at 40, the start moves by 10 and our turn goes on
    // from there.
    start_ += target_->getRotation() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setRotation(previous_);
}

} // namespace engine
