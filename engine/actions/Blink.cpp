/*
 * Derives a node's visibility from progress alone and restores what it was at the start, both at
 * the end and when stopped early.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) { return createWithInit<Blink>(duration, times); }

bool Blink::init(float duration, unsigned times)
{
    if (times == 0 || !initWithDuration(duration)) return false;
    times_ = times;
    return true;
}

Blink* Blink::clone() const { return create(duration_, times_); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::stop()
{
    // Without a target the action never started or has already stopped, so wasVisible_ must not be
    // applied.
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (t >= 1) {
        target_->setVisible(wasVisible_);
        return;
    }
    // Each blink is a hidden half followed by a shown half.
    float slice = 1.0f / static_cast<float>(times_);
    // Two blinks make slices of 0.5: t = 0.6 is 0.1 into its slice and hidden, t = 0.8 is 0.3 in
    // and shown.
    float into = std::fmod(t, slice);
    if (into < 0) into += slice;
    target_->setVisible(into > slice / 2);
}

} // namespace engine
