/*
 * Wraps an interval action and bends its progress: update() gets linear progress, ease() maps it
 * through a curve, and the inner action is updated with the result. The wrapper takes its duration
 * from the inner action, holds a reference to it from init() to the destructor, and passes start
 * and stop on to it. Each concrete easing supplies a curve, a clone() and a reverse() that pairs
 * in with out, and in-out with itself.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/EasingCurves.h"

namespace engine {

namespace {
// The easing E of the reversed inner action; none when the inner action has no reverse.
template <class E, class... Args>
E* easeReversed(const ActionInterval* inner, Args... args)
{
    // An inner action may have no reverse, such as ScaleBy with a factor of 0; the null is then
    // passed on to the caller.
    ActionInterval* reversed = inner->reverse();
    return reversed ? E::create(reversed, args...) : nullptr;
}
} // namespace

bool ActionEase::init(ActionInterval* action)
{
    // The null test comes first because the duration is read from the action; on failure nothing
    // is retained.
    if (!action || !initWithDuration(action->getDuration())) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

ActionEase::~ActionEase() { safeRelease(inner_); }

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action may record its start values here, so it must be started before the first
    // update() reaches it.
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    // Stops in the opposite order to the start, inner action first.
    inner_->stop();
    ActionInterval::stop();
}

// A rate ease in with rate 2 turns t = 0.5 into 0.25 for the inner action; back easings also pass
// values below 0 or above 1, so inner actions must cope with those.
void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::init(ActionInterval* action, float rate)
{
    // The negated test refuses NaN too, and it runs before ActionEase::init() so that a bad rate
    // retains nothing.
    if (!(rate > 0) || !ActionEase::init(action)) return false;
    rate_ = rate;
    return true;
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createWithInit<EaseIn>(action, rate); }
float EaseIn::ease(float t) const { return easing::rateIn(t, rate_); }
// The inner action is cloned because it keeps its own start values and target, which two easings
// must not share.
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const { return easeReversed<EaseOut>(inner_, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createWithInit<EaseOut>(action, rate); }
float EaseOut::ease(float t) const { return easing::rateOut(t, rate_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const { return easeReversed<EaseIn>(inner_, rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createWithInit<EaseInOut>(action, rate); }
float EaseInOut::ease(float t) const { return easing::rateInOut(t, rate_); }
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
// This curve is its own mirror: with rate 2 it gives 0.125 at t = 0.25 and 0.875 at 0.75, which
// add up to 1.
ActionEase* EaseInOut::reverse() const { return easeReversed<EaseInOut>(inner_, rate_); }

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createWithInit<EaseSineIn>(action); }
float EaseSineIn::ease(float t) const { return easing::sineIn(t); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
// Sine out mirrors sine in: at t = 0.5 they give 0.707 and 0.293, which add up to 1.
ActionEase* EaseSineIn::reverse() const { return easeReversed<EaseSineOut>(inner_); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createWithInit<EaseSineOut>(action); }
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineOut::reverse() const { return easeReversed<EaseSineIn>(inner_); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createWithInit<EaseSineInOut>(action); }
float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineInOut::reverse() const { return easeReversed<EaseSineInOut>(inner_); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    return createWithInit<EaseExponentialIn>(action);
}
float EaseExponentialIn::ease(float t) const { return easing::exponentialIn(t); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialIn::reverse() const { return easeReversed<EaseExponentialOut>(inner_); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return createWithInit<EaseExponentialOut>(action);
}
float EaseExponentialOut::ease(float t) const { return easing::exponentialOut(t); }
EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialOut::reverse() const { return easeReversed<EaseExponentialIn>(inner_); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    return createWithInit<EaseExponentialInOut>(action);
}
float EaseExponentialInOut::ease(float t) const { return easing::exponentialInOut(t); }
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialInOut::reverse() const { return easeReversed<EaseExponentialInOut>(inner_); }

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createWithInit<EaseBackIn>(action); }
float EaseBackIn::ease(float t) const { return easing::backIn(t); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
// The two curves mirror each other: backOut(t) equals 1 - backIn(1 - t).
ActionEase* EaseBackIn::reverse() const { return easeReversed<EaseBackOut>(inner_); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createWithInit<EaseBackOut>(action); }
float EaseBackOut::ease(float t) const { return easing::backOut(t); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackOut::reverse() const { return easeReversed<EaseBackIn>(inner_); }

} // namespace engine
