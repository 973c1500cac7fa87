/*
 * Wraps one action and passes start, stop and step through to it, scaling only the time step; the
 * wrapper holds its own reference to that action from init to destruction.
 */
#include "engine/actions/Speed.h"

#include <cassert>

namespace engine {

Speed* Speed::create(Action* action, float speed) { return createWithInit<Speed>(action, speed); }

bool Speed::init(Action* action, float speed)
{
    if (!action || speed < 0) return false;
    inner_ = action;
    inner_->retain();
    speed_ = speed;
    return true;
}

Speed::~Speed() { safeRelease(inner_); }

void Speed::setSpeed(float speed)
{
    assert(speed >= 0 && "an action cannot run backwards");
    speed_ = speed < 0 ? 0 : speed;
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    inner_->stop();
    Action::stop();
}

// At pace 2, a dt of 0.1 reaches the inner action as 0.2.
void Speed::step(float dt) { inner_->step(dt * speed_); }

} // namespace engine
