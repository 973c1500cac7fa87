/*
 * Fades by reading the node's opacity at start and setting an interpolated byte on each update.
 * FadeIn and FadeOut fix the end value, leave start and update to FadeTo, and are each other's
 * reverse.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWithInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    if (!initWithDuration(duration)) return false;
    end_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so the fade begins from the opacity the node has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Eased progress may leave 0..1: keep the byte in range.
    float value = std::round(interpolate(start_, end_, t));
    // Converting a float outside the byte's range is undefined in C++: fading from 200 to 0, t =
    // 1.1 gives -20, which is set as 0.
    target_->setOpacity(static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value));
}

FadeIn* FadeIn::create(float duration) { return createWithInit<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createWithInit<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace engine
