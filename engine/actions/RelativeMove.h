#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// A move along offsets from the node's start; whatever else moves the node meanwhile carries the path along.
class RelativeMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    /// Puts the node at `offset` from its (carried along) start.
    void placeAtOffset(const Vec2& offset);

private:
    Vec2 start_;
    Vec2 previous_;
};

} // namespace engine
