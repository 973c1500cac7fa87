/*
 * Moves a node along a cubic Bezier curve, given as offsets from its start or as absolute points.
 * Each update works out the point for t directly from the stored points, not from the previous
 * frame. The relative form passes the offset to placeAtOffset, while the absolute form overwrites
 * the node's position.
 */
#include "engine/actions/BezierActions.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// The cubic Bernstein form; at t = 1 every term but the last is 0, so the end point comes out exactly.
Vec2 bezierAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t)
{
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createWithInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    if (!initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const
{
    // The old end becomes the origin, so the control points swap and shift by it: controls (2,5)
    // and (8,5) with end (10,0) become (-2,5) and (-8,5) with end (-10,0).
    const Vec2& end = config_.endPosition;
    return create(duration_, BezierConfig{config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

void BezierBy::update(float t)
{
    placeAtOffset(bezierAt(Vec2::ZERO, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createWithInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    if (!initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated run begins where the node is by then.
    start_ = target->getPosition();
}

void BezierTo::update(float t)
{
    target_->setPosition(bezierAt(start_, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t));
}

} // namespace engine
