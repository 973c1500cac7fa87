#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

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

bool ActionInterval::isDone() const { return elapsed_ >= duration_; }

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
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    done_ = true;
    update(1);
}

} // namespace engine
