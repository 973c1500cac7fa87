/*
 * Scales nodes on x and y separately. ScaleTo interpolates from the scales read at start to its
 * end values, while ScaleBy multiplies its base by a factor that goes from 1 to the one given,
 * after carryAlong() has folded in outside changes.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A scale somebody else changed since we set `previous` is taken over as our new base.
float carryAlong(float start, float current, float previous)
{
    // Also covers a 0 left by our own factor of 0: the base is kept, so a later update can scale
    // up again.
    if (current == previous) return start;
    // With base 1, a previous scale of 1.5 and a current one of 3, the base becomes 2; a previous
    // 0 allows no ratio, so the current scale is taken.
    return previous != 0 ? start * (current / previous) : current;
}
} // namespace

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    if (!initWithDuration(duration)) return false;
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    target_->setScale(interpolate(startX_, endX_, t), interpolate(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createWithInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    if (!initWithDuration(duration)) return false;
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 0 has no inverse, and one such axis leaves the whole action without a reverse.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = previousX_ = target->getScaleX();
    startY_ = previousY_ = target->getScaleY();
}

void ScaleBy::update(float t)
{
    startX_ = carryAlong(startX_, target_->getScaleX(), previousX_);
    startY_ = carryAlong(startY_, target_->getScaleY(), previousY_);
    // Kept for the next comparison: base 2 with factor 3 gives 4 at t = 0.5.
    previousX_ = startX_ * interpolate(1, factorX_, t);
    previousY_ = startY_ * interpolate(1, factorY_, t);
    target_->setScale(previousX_, previousY_);
}

} // namespace engine
