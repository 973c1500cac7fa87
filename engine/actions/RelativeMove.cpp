#include "engine/actions/RelativeMove.h"

#include "engine/scene/Node.h"

namespace engine {

void RelativeMove::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void RelativeMove::placeAtOffset(const Vec2& offset)
{
    // Whatever moved the node since our last step (another action, game code) shifts our start with it.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + offset;
    target_->setPosition(previous_);
}

} // namespace engine
