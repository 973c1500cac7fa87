#pragma once

#include "engine/actions/RelativeMove.h"

namespace engine {

/// Moves a node by a delta over a duration; it adds only its own movement, so it stacks with other movers.
class MoveBy : public RelativeMove {
public:
    /// A move by `delta` over `duration` seconds; none for a negative duration.
    static MoveBy* create(float duration, const Vec2& delta);
    /// Use create().
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    /// The move by minus the delta.
    MoveBy* reverse() const override;
    void update(float t) override;

private:
    Vec2 delta_;
};

/// Moves a node to a position over a duration; it sets the position, so it ends exactly there.
class MoveTo : public ActionInterval {
public:
    /// A move to `position` over `duration` seconds; none for a negative duration.
    static MoveTo* create(float duration, const Vec2& position);
    /// Use create().
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_;
};

} // namespace engine
