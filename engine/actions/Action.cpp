/*
 * Gives actions their default life cycle: starting binds a node, stepping turns dt into a progress
 * value for update, and stopping lets the node go. A timed action adds up its elapsed time, while
 * an instant one is done after its first step and reports that whole dt as overshoot.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

// Leaves originalTarget_ set, so a stopped action still tells which node it was started on.
void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    if (duration < 0) return false;
    duration_ = duration;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

bool ActionInterval::isDone() const { return reachedEnd(); }

// With 1.2 s run of 1.0 the result is 0.2; an end reached only through the tolerance gives 0, not
// a negative time.
float ActionInterval::getOvershoot() const { return static_cast<float>(std::max(0.0, elapsed_ - duration_)); }

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt)
{
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = dt;
    } else {
        elapsed_ += dt;
    }
    float t = reachedEnd() ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(t);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    overshoot_ = 0;
}

void ActionInstant::step(float dt)
{
    done_ = true;
    overshoot_ = dt;
    update(1);
}

} // namespace engine
