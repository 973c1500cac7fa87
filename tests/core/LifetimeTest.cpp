// Lifetimes: what the end of a frame frees, and what replacing the scene frees (counted by destructor calls).
#include <gtest/gtest.h>

#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::CountedNode;

namespace {
class CountedScene : public Scene {
public:
    static CountedScene* create() { return createWithInit<CountedScene>(); }
    ~CountedScene() override { ++destroyed; }
    static inline int destroyed = 0;
};

class Lifetime : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // The counters are static and would carry over from one test to the next. Zeroing them
        // after the base set-up also drops anything counted while that ran.
        CountedNode::destroyed = 0;
        CountedScene::destroyed = 0;
    }
};
} // namespace

TEST_F(Lifetime, AnAutoreleasedNodeNobodyRetainsIsFreedAtTheEndOfTheFrame)
{
    CountedNode::create();
    EXPECT_EQ(CountedNode::destroyed, 0);
    frames(1);
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(Lifetime, NodesMadeDuringAFrameAreFreedAtItsEnd)
{
    // The node is created in the middle of the frame, while actions run, so the pool must be
    // drained after them for it to be gone when frames(1) returns.
    node->runAction(CallFunc::create([] { CountedNode::create(); }));
    frames(1);
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(Lifetime, AParentKeepsItsChildrenAndRemovalFreesThem)
{
    auto* parent = CountedNode::create();
    scene->addChild(parent);
    for (int i = 0; i < 3; ++i) parent->addChild(CountedNode::create());
    // Once these frames have drained the pool, the scene holds the parent and the parent holds its
    // three children. Removal then frees 1 + 3 = 4 nodes at once, with no further frame.
    frames(2);
    EXPECT_EQ(CountedNode::destroyed, 0);
    parent->removeFromParent();
    EXPECT_EQ(CountedNode::destroyed, 4);
}

TEST_F(Lifetime, RetainedNodesOutliveTheFrame)
{
    RefPtr<CountedNode> kept(CountedNode::create());
    frames(3);
    EXPECT_EQ(CountedNode::destroyed, 0);
    // The pool's reference is gone and the one held by kept remains, so clearing kept destroys the
    // node on the spot.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(Lifetime, ReplacingTheSceneFreesTheOldSceneAndEverythingOnIt)
{
    auto* first = CountedScene::create();
    Director::getInstance()->replaceScene(first);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    auto* layer = CountedNode::create();
    first->addChild(layer);
    // With the layer this makes 1 + 5 * 2 = 11 nodes. The endless action and the repeating timer
    // are there to show that neither keeps its node alive once the scene goes.
    for (int i = 0; i < 5; ++i) {
        auto* n = CountedNode::create();
        layer->addChild(n);
        n->addChild(CountedNode::create());
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        n->schedule([](float) {}, 0.1f, "tick");
    }
    frames(2);
    EXPECT_EQ(CountedNode::destroyed, 0);

    Director::getInstance()->replaceScene(Scene::create());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first); // until this frame's updates are done
    frames(1);
    EXPECT_EQ(CountedScene::destroyed, 1);
    EXPECT_EQ(CountedNode::destroyed, 11);
    EXPECT_NE(Director::getInstance()->getRunningScene(), first);
    // Frames run on after the nodes are freed, so an action still registered for one of them would
    // be stepped here.
    frames(2);
}

TEST_F(Lifetime, ANodeRetainedOutsideSurvivesTheOldScene)
{
    auto* first = CountedScene::create();
    Director::getInstance()->replaceScene(first);
    frames(1);
    RefPtr<CountedNode> carried(CountedNode::create());
    first->addChild(carried.get());
    Director::getInstance()->replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(CountedScene::destroyed, 1);
    EXPECT_EQ(CountedNode::destroyed, 0);
    // The old scene must clear the parent link of a child that outlives it, or the node would
    // point at a destroyed parent and could not properly join the new scene.
    EXPECT_EQ(carried->getParent(), nullptr);
    Director::getInstance()->getRunningScene()->addChild(carried.get());
    EXPECT_TRUE(carried->isRunning());
}

TEST_F(Lifetime, ADestructorThatAutoreleasesMoreIsDrainedTheSameFrame)
{
    struct Chain : Node {
        int depth = 0;
        ~Chain() override
        {
            if (depth > 0) {
                // This puts a new object into the pool while the pool is being drained, so the
                // drain has to cope with growth and go on until nothing is left. Depths 3, 2, 1
                // and 0 give four destructor calls in one frame.
                auto* next = createWithInit<Chain>();
                next->depth = depth - 1;
            }
            ++CountedNode::destroyed;
        }
    };
    createWithInit<Chain>()->depth = 3;
    frames(1);
    EXPECT_EQ(CountedNode::destroyed, 4);
}
