// Actions that stop themselves, remove their node or outlive it; tags; pausing with the node.
#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::CountedNode;

namespace {
class ActionLifetime : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // The counter is static and outlives a test, so it starts from zero here.
        CountedNode::destroyed = 0;
    }
};
} // namespace

// The sequence is stopped from inside its own step. The call back and the move behind it must not
// run, so the node stays at 10, where the first move ended.
TEST_F(ActionLifetime, CallBackThatStopsItsSequence)
{
    int after = 0;
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([this] { node->stopActionByTag(3); }),
                                 CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, Vec2(10, 0)));
    seq->setTag(3);
    node->runAction(seq);
    // 24 frames are one second, enough for both moves: a sequence still running would reach 20.
    frames(24);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The stop comes from deep inside nested composites while each of them is in the middle of its
// step. One frame at speed 2 passes about 0.083 s, more than the 0.05 s delay, so the call back is
// already due in the first frame.
TEST_F(ActionLifetime, CallBackThatStopsEveryActionInsideNestedComposites)
{
    int after = 0;
    node->runAction(Speed::create(
        RepeatForever::create(Sequence::create(
            Spawn::create(DelayTime::create(0.1f),
                          Repeat::create(Sequence::create(DelayTime::create(0.05f),
                                                          CallFunc::create([this] { node->stopAllActions(); })),
                                         3)),
            CallFunc::create([&] { ++after; }))),
        2));
    node->runAction(MoveBy::create(1, Vec2(1, 0)));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_LT(node->getPositionX(), 1);
}

TEST_F(ActionLifetime, CallBackThatStopsAndRestartsItsSequence)
{
    int starts = 0;
    auto* seq = Sequence::create(CallFunc::create([&] { ++starts; }), DelayTime::create(0.5f),
                                 CallFunc::create([this] {
                                     Action* self = node->getActionByTag(8);
                                     // Stopping may drop the last reference to the action; this
                                     // one keeps it alive until runAction has it again.
                                     self->retain();
                                     node->stopAction(self);
                                     node->runAction(self);
                                     self->release();
                                 }),
                                 MoveBy::create(1, Vec2(1, 0)));
    seq->setTag(8);
    node->runAction(seq);
    // The 12 frames use up the 0.5 s delay and restart the sequence. Its first call back waits for
    // the next frame, so starts is still 1 here and the move at the end is never reached.
    frames(12);
    EXPECT_EQ(starts, 1);
    frames(1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionLifetime, RemoveSelfEndsTheSequenceAndFreesTheNode)
{
    int after = 0;
    auto* doomed = CountedNode::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), RemoveSelf::create(),
                                       CallFunc::create([&] { ++after; })));
    doomed->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // The move lasts 0.25 s, which is 6 frames: the node is alive after 5 and freed by the sixth.
    // The pointer must not be used after that.
    frames(5);
    EXPECT_EQ(CountedNode::destroyed, 0);
    frames(1);
    EXPECT_EQ(CountedNode::destroyed, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // More frames, to show that the endless rotation does not go on with the freed node.
    frames(3);
}

// Without cleanup the removal leaves the actions running, so the call back after it still fires,
// in the same frame. The test's own reference keeps the node alive without a parent.
TEST_F(ActionLifetime, RemoveSelfWithoutCleanupKeepsARetainedNodeGoing)
{
    auto* kept = CountedNode::create();
    kept->retain();
    scene->addChild(kept);
    int after = 0;
    kept->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create([&] { ++after; })));
    frames(1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(after, 1);
    // This is the last reference, so the node is destroyed right here and no further frame is
    // needed.
    kept->release();
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(ActionLifetime, RemoveSelfWithoutCleanupOfAnUnretainedNode)
{
    // The node dies inside the removal; the rest of the sequence must not run on it.
    int after = 0;
    auto* lonely = CountedNode::create();
    scene->addChild(lonely);
    frames(1); // now only its parent holds it
    // Had no frame run before this, the reference from creation would keep the node alive through
    // its removal and the call back would fire.
    lonely->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create([&] { ++after; })));
    frames(1);
    EXPECT_EQ(CountedNode::destroyed, 1);
    EXPECT_EQ(after, 0);
}

// The node goes away while its own sequence is being stepped; neither the second call back nor the
// move may follow.
TEST_F(ActionLifetime, CallBackThatRemovesItsNode)
{
    auto* doomed = CountedNode::create();
    scene->addChild(doomed);
    int after = 0;
    doomed->runAction(Sequence::create(CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; }), MoveBy::create(1, Vec2(1, 1))));
    frames(2);
    EXPECT_EQ(CountedNode::destroyed, 1);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionLifetime, CallBackThatRemovesAnotherNodeWithActions)
{
    auto* other = CountedNode::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(1, 1)));
    other->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { ADD_FAILURE(); })));
    node->runAction(CallFunc::create([other] { other->removeFromParent(); }));
    // One second runs well past the 0.5 s delay, so an action left over from the removed node
    // would report a failure.
    frames(24);
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(ActionLifetime, RemovingWithCleanupStopsTheActions)
{
    auto* child = Node::create();
    node->addChild(child);
    // The child is asked for its actions after the removal, which may free its parent, so the test
    // holds it.
    child->retain();
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    frames(6);
    node->removeFromParent(); // cleanup reaches the child too
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    child->release();
    frames(2);
}

// The move covers 1 unit a frame: 6 frames reach 6, the 10 paused ones add nothing and the
// remaining 18 end exactly on 24. Time spent paused must not be caught up.
TEST_F(ActionLifetime, ActionsPauseWithTheNode)
{
    node->runAction(MoveBy::create(1, Vec2(24, 0)));
    frames(6);
    node->pause();
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
    node->resume();
    frames(18);
    EXPECT_EQ(node->getPositionX(), 24);
}

// The pause belongs to the node, so it also holds an action that is added later.
TEST_F(ActionLifetime, ActionsStartedOnAPausedNodeWaitForItsResume)
{
    node->pause();
    node->runAction(MoveBy::create(1, Vec2(24, 0)));
    frames(6);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
}

// A node outside the running scene counts as paused, so its move starts at 0 when it enters,
// however many frames went by before.
TEST_F(ActionLifetime, ActionsOfANodeOffTheSceneWaitUntilItEnters)
{
    Node* loose = Node::create();
    loose->retain();
    loose->runAction(MoveBy::create(1, Vec2(24, 0)));
    frames(6);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    frames(6);
    EXPECT_NEAR(loose->getPositionX(), 6, 1e-4);
    node->removeFromParentAndCleanup(false); // leaving the scene pauses again
    loose->removeFromParentAndCleanup(false);
    frames(6);
    EXPECT_NEAR(loose->getPositionX(), 6, 1e-4);
    loose->release();
}

TEST_F(ActionLifetime, AnEntryLeftByAFreedNodeDoesNotHoldTheNextNodesActions)
{
    // What a node made at a freed node's address meets: the old entry, paused, with only holes.
    ActionManager* manager = Director::getInstance()->getActionManager();
    manager->addAction(MoveBy::create(1, Vec2(24, 0)), node, true);
    manager->removeAllActionsFromTarget(node);
    // The last argument is the paused flag. The entry left from the first add is paused, and this
    // add must set it running, or the node would stay at 0.
    manager->addAction(MoveBy::create(1, Vec2(24, 0)), node, false);
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
}

TEST_F(ActionLifetime, TagsFindAndStopActions)
{
    for (int tag : {1, 2, 1}) node->runAction(MoveBy::create(1, Vec2(1, 0)))->setTag(tag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_NE(node->getActionByTag(2), nullptr);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    // Stops one of the two actions tagged 1, taking the count from 3 to 2; stopAllActionsByTag
    // then takes the other and leaves the one tagged 2.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(1);
    // The moves were stopped before a frame ran, so the node has not moved.
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionLifetime, ReplacingTheSceneStopsAndFreesActionsOfItsNodes)
{
    auto* doomed = CountedNode::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([] { ADD_FAILURE(); })));
    Director::getInstance()->replaceScene(Scene::create());
    // 30 frames outlast the 1 s delay, so the failing call back would show a sequence that
    // survived its scene.
    frames(30);
    EXPECT_EQ(CountedNode::destroyed, 1);
}
