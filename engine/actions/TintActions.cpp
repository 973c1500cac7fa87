/*
 * Drives a node's own colour from a start taken in startWithTarget, which must run before the
 * first update. One action interpolates between two fixed colours and overwrites the target's
 * colour; the other keeps an unclamped float base and adds a share of its delta, taking in colour
 * changes made elsewhere between its updates.
 */
#include "engine/actions/TintActions.h"

#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t toChannel(float value)
{
    // The clamp must come before the cast, since converting a float such as 300 to a byte is
    // undefined.
    value = std::round(value);
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}
} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) { return createWithInit<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color)
{
    if (!initWithDuration(duration)) return false;
    end_ = color;
    return true;
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    target_->setColor(Color3B(toChannel(interpolate(start_.r, end_.r, t)), toChannel(interpolate(start_.g, end_.g, t)),
                              toChannel(interpolate(start_.b, end_.b, t))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createWithInit<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    if (!initWithDuration(duration)) return false;
    delta_[0] = deltaRed;
    delta_[1] = deltaGreen;
    delta_[2] = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const { return create(duration_, delta_[0], delta_[1], delta_[2]); }

TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-delta_[0]), static_cast<int16_t>(-delta_[1]),
                  static_cast<int16_t>(-delta_[2]));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    previous_ = target->getColor();
    start_[0] = previous_.r;
    start_[1] = previous_.g;
    start_[2] = previous_.b;
}

void TintBy::update(float t)
{
    const Color3B& now = target_->getColor();
    // Whatever changed the colour since the last update moves the base by as much. From 100 with
    // delta 50, t 0.5 writes 125; if another action makes that 135, the base becomes 110 and t 1
    // writes 160.
    start_[0] += now.r - previous_.r;
    start_[1] += now.g - previous_.g;
    start_[2] += now.b - previous_.b;
    previous_ = Color3B(toChannel(start_[0] + delta_[0] * t), toChannel(start_[1] + delta_[1] * t),
                        toChannel(start_[2] + delta_[2] * t));
    target_->setColor(previous_);
}

} // namespace engine
