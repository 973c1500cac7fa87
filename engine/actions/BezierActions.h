#pragma once

#include "engine/actions/RelativeMove.h"

namespace engine {

/// The two control points and the end point of a cubic Bezier curve (the start is the node's position).
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Moves a node along a cubic Bezier curve given relative to its start; it adds only its own movement, so it stacks.
class BezierBy : public RelativeMove {
public:
    /// A curve of offsets from the start over `duration` seconds; none for a negative duration.
    static BezierBy* create(float duration, const BezierConfig& config);
    /// Use create().
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    /// The same curve run from its end back to its start.
    BezierBy* reverse() const override;
    void update(float t) override;

private:
    BezierConfig config_;
};

/// Moves a node along a cubic Bezier curve of absolute points; it ends exactly on the end point.
class BezierTo : public ActionInterval {
public:
    /// A curve from the node's position through absolute points over `duration` seconds; none for a negative duration.
    static BezierTo* create(float duration, const BezierConfig& config);
    /// Use create().
    bool init(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Vec2 start_;
};

} // namespace engine
