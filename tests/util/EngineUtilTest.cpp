/*
 * Tests functions put off to a later frame, bounding boxes in world space, and moving a node to
 * another parent. The Director drives the first group: scheduling only stores a function, and a
 * later step runs it on the thread that calls step. The node tests need no running scene and work
 * on small trees held by a RefPtr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "services/EngineUtil.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {
// Resets the Director before and after each test, so no timer left by one test can fire in the
// next. Each step is 1/24 s.
class EngineUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
    void step(int frames = 1)
    {
        for (int k = 0; k < frames; ++k) Director::getInstance()->step(1.0f / 24);
    }
};
} // namespace

TEST_F(EngineUtilTest, CrossThreadCallsRunOnceOnTheMainThread)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool offMain = false;
    std::thread platform([&] {
        EngineUtil::scheduleFunction(
            [&] {
                offMain |= std::this_thread::get_id() != mainThread;
                ran.push_back(0);
            },
            0);
    });
    // Joining first makes sure the request has been handed over, so the empty list proves that the
    // function did not run on the other thread.
    platform.join();
    EXPECT_TRUE(ran.empty());
    step();
    EXPECT_EQ(ran, (std::vector<int>{0}));
    // Five more frames show that the timer fires once and does not repeat.
    step(5);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    EXPECT_FALSE(offMain);
}

TEST_F(EngineUtilTest, DelayedFunctionsWaitTheirTime)
{
    std::vector<int> ran;
    EngineUtil::scheduleFunction([&] { ran.push_back(1); }, 0.5f);
    // Scheduled second but due first: 0.1 s has not passed after 2 frames (0.083 s) but has after
    // 3 (0.125 s).
    EngineUtil::scheduleFunction([&] { ran.push_back(2); }, 0.1f);
    EngineUtil::scheduleFunction(nullptr, 0); // an empty callback is not scheduled
    step(2);
    EXPECT_TRUE(ran.empty());
    step(2); // 4 frames = 0.167 s
    EXPECT_EQ(ran, (std::vector<int>{2}));
    // 13 frames in all make 0.542 s, one frame past the 0.5 s delay, so rounding in the summed
    // time cannot decide the result.
    step(9);
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
}

TEST_F(EngineUtilTest, TheCarrierGoesOnceItHasFiredOrIsDropped)
{
    auto token = std::make_shared<int>(0);
    EngineUtil::scheduleFunction([token] { ++*token; }, 0);
    // One owner is the test, the other the stored function. The count falls back to 1 only when
    // the scheduler has destroyed its copy, which is how the test sees that nothing is left
    // behind.
    EXPECT_EQ(token.use_count(), 2);
    step();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);

    EngineUtil::scheduleFunction([token] { ++*token; }, 10);
    step();
    Director::getInstance()->reset(); // drops the timer unfired; the scheduler sweeps it at its next update
    step();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 1);
}

TEST_F(EngineUtilTest, FunctionsScheduledFromAFunctionRunOnALaterFrame)
{
    std::vector<int> ran;
    EngineUtil::scheduleFunction(
        [&] {
            ran.push_back(1);
            // Even with no delay the inner function must wait for the next step. Otherwise a
            // function that schedules itself again could keep one frame from ending.
            EngineUtil::scheduleFunction([&] { ran.push_back(2); }, 0);
        },
        0);
    step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(EngineUtilTest, BoundingBoxInWorld)
{
    engine::RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    root->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({30, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    parent->addChild(child);
    engine::Rect box = EngineUtil::boundingBoxInWorld(child);
    // The child's lower left corner is at (10 - 15, 20 - 5) = (-5, 15) in the parent. Scaled by 2
    // and moved by (100, 50) that gives (90, 80), and the 30 x 10 size becomes 60 x 20.
    EXPECT_FLOAT_EQ(box.origin.x, 100 + 2 * (10 - 15));
    EXPECT_FLOAT_EQ(box.origin.y, 50 + 2 * (20 - 5));
    EXPECT_FLOAT_EQ(box.size.width, 60);
    EXPECT_FLOAT_EQ(box.size.height, 20);
    EXPECT_EQ(EngineUtil::boundingBoxInWorld(nullptr), engine::Rect::ZERO);
}

TEST_F(EngineUtilTest, ChangeParentKeepsTheWorldPosition)
{
    engine::RefPtr<Node> root(Node::create());
    Node* from = Node::create();
    from->setPosition(200, 300);
    Node* to = Node::create();
    to->setPosition(-40, 10);
    to->setScale(0.5f);
    root->addChild(from);
    root->addChild(to);
    Node* node = Node::create();
    node->setPosition(5, 6);
    from->addChild(node, 3, 77);
    // The node is at (205, 306) in the world. To stay there under the new parent its own position
    // has to become ((205 + 40) / 0.5, (306 - 10) / 0.5) = (490, 592).
    Vec2 world = node->convertToWorldSpace(Vec2::ZERO);

    EngineUtil::changeParent(node, to);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getTag(), 77);
    EXPECT_EQ(node->getLocalZOrder(), 3);
    Vec2 after = node->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(after.x, world.x, 1e-3);
    EXPECT_NEAR(after.y, world.y, 1e-3);

    // Given values replace the old ones, order first and then tag; left out, as above, both are
    // kept.
    EngineUtil::changeParent(node, from, 9, 12);
    EXPECT_EQ(node->getParent(), from);
    EXPECT_EQ(node->getTag(), 12);
    EXPECT_EQ(node->getLocalZOrder(), 9);
    EXPECT_NEAR(node->getPosition().x, 5, 1e-3);

    // Moving to a null parent only detaches the node. This extra reference keeps it alive for the
    // checks that follow.
    engine::RefPtr<Node> watch(node);
    EngineUtil::changeParent(node, nullptr);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(from->getChildrenCount(), 0u);
}
