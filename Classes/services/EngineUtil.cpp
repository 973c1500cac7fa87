#include "services/EngineUtil.h"

#include <utility>

namespace {
// Carries one callback until the scheduler fires it; whoever holds the last reference frees it, so a timer
// dropped before it fires (a reset) leaks nothing.
class ScheduledCall : public engine::Ref {
public:
    explicit ScheduledCall(std::function<void()> callback) : callback_(std::move(callback)) {}
    void fire()
    {
        // Taken out first so a callback that schedules again cannot run twice.
        std::function<void()> callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback();
    }

private:
    std::function<void()> callback_;
};

const char* const TIMER_KEY = "EngineUtil::scheduleFunction";
} // namespace

void EngineUtil::scheduleFunction(std::function<void()> callback, float delay)
{
    if (!callback) return;
    engine::RefPtr<ScheduledCall> carrier(new ScheduledCall(std::move(callback)));
    carrier->release(); // the RefPtr now holds the only reference
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Moved, not copied, into the hand-over: the reference count is only touched again on the main thread.
    scheduler->performInMainThread([scheduler, carrier = std::move(carrier), delay] {
        scheduler->scheduleOnce([carrier](float) { carrier->fire(); }, carrier.get(), delay, TIMER_KEY);
    });
}

engine::Rect EngineUtil::boundingBoxInWorld(const engine::Node* node)
{
    if (!node) return engine::Rect::ZERO;
    engine::Rect content(engine::Vec2::ZERO, node->getContentSize());
    return node->getNodeToWorldTransform().apply(content);
}

void EngineUtil::changeParent(engine::Node* node, engine::Node* newParent, int z, int tag)
{
    if (!node) return;
    if (!newParent) {
        node->removeFromParent();
        return;
    }
    engine::Node* parent = node->getParent();
    engine::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    engine::RefPtr<engine::Node> keep(node); // alive between the two parents
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, z, tag);
    node->setPosition(newParent->convertToNodeSpace(world));
}

void EngineUtil::changeParent(engine::Node* node, engine::Node* newParent)
{
    if (!node) return;
    changeParent(node, newParent, node->getLocalZOrder(), node->getTag());
}
