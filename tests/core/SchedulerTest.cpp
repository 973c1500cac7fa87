// Timers and per-frame updates: intervals, repeat counts, delays, pausing, order, and changes from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::kFrame;

namespace {
class SchedulerTimers : public ActionTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // Steps frames, noting the (1-based) frames in which `fired` grew.
    std::vector<int> framesFired(int count, const int& fired, float dt = kFrame)
    {
        std::vector<int> at;
        for (int f = 1; f <= count; ++f) {
            // The parameter is a reference to the counter that the callback raises, so its value
            // changes during frames(1).
            int before = fired;
            frames(1, dt);
            // A frame with two calls is listed twice, so a double call cannot pass for a single
            // one.
            for (int i = before; i < fired; ++i) at.push_back(f);
        }
        return at;
    }
    int fired = 0;
    Scheduler::Callback count = [this](float) { ++fired; };
};
} // namespace

TEST_F(SchedulerTimers, IntervalFiresEveryInterval)
{
    node->schedule(count, 0.5f, "tick");
    // Half a second is 12 frames at 24 per second.
    EXPECT_EQ(framesFired(48, fired), (std::vector<int>{12, 24, 36, 48}));
}

TEST_F(SchedulerTimers, RepeatCountsTheTimesAfterTheFirst)
{
    node->schedule(count, 0.25f, 2, 0, "tick");
    // A repeat of 2 means three calls in all, 6 frames apart, after which the timer removes itself
    // and its key is free.
    EXPECT_EQ(framesFired(48, fired), (std::vector<int>{6, 12, 18}));
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTimers, DelayComesBeforeTheFirstCall)
{
    // The arguments are interval, repeat, delay and key. The delay replaces the first interval and
    // is not added to it: the first call comes at 1 s (frame 24), the second 12 frames later.
    node->schedule(count, 0.5f, 1, 1, "tick");
    EXPECT_EQ(framesFired(60, fired), (std::vector<int>{24, 36}));
}

TEST_F(SchedulerTimers, OnceAfterADelay)
{
    node->scheduleOnce(count, 0.75f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    EXPECT_EQ(framesFired(40, fired), (std::vector<int>{18}));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTimers, DelaysOfWholeFramesFireOnThatFrame)
{
    // k/24 s must fire on frame k, whatever the float rounding of the delay and of the step.
    for (int k = 1; k <= 72; ++k) {
        int hits = 0;
        int at = 0;
        Node* n = Node::create();
        scene->addChild(n);
        n->scheduleOnce([&](float) { ++hits; }, static_cast<float>(k) / 24, "once");
        // One frame past k is run so that a late call shows up as k + 1, while a call that is
        // missed leaves 0.
        for (int f = 1; f <= k + 1; ++f) {
            frames(1);
            if (hits && !at) at = f;
        }
        EXPECT_EQ(at, k) << "delay " << k << "/24";
        // The callback refers to hits and at, which end with this pass of the loop, so the node
        // and its timer go first.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTimers, FloatDriftDoesNotMakeATimerLate)
{
    node->scheduleOnce(count, 0.6f, "once");
    // Added in double precision, three steps of 0.2f fall just short of 0.6f (0.600000009 against
    // 0.600000024). The timer must still fire on the third step and not wait for the fourth.
    EXPECT_EQ(framesFired(4, fired, 0.2f), (std::vector<int>{3}));
}

TEST_F(SchedulerTimers, PausedTimersHoldTheirTime)
{
    node->schedule(count, 0.5f, "tick");
    frames(6);
    node->pause();
    EXPECT_TRUE(framesFired(30, fired).empty());
    node->resume();
    // Six of the 12 frames had passed before the pause, so six remain after it; the 30 paused
    // frames count for nothing.
    EXPECT_EQ(framesFired(12, fired), (std::vector<int>{6}));
}

TEST_F(SchedulerTimers, TimersOfANodeOffTheSceneWaitUntilItEnters)
{
    Node* loose = Node::create();
    // With no parent to hold it, the node would be freed when the first frame drains the pool.
    loose->retain();
    loose->schedule(count, kFrame, "tick");
    frames(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(loose);
    frames(5);
    // One call per frame since entering; the five frames spent waiting are not made up for.
    EXPECT_EQ(fired, 5);
    loose->release();
}

TEST_F(SchedulerTimers, SchedulingTheSameKeyAgainReplacesTheTimer)
{
    node->schedule(count, 0.5f, "tick");
    frames(6);
    node->schedule(count, 1, 0, 0, "tick");
    // The replacement starts from zero with its own interval, so it fires at frame 24. The old
    // timer, already halfway, would have fired at frame 6.
    EXPECT_EQ(framesFired(30, fired), (std::vector<int>{24}));
}

TEST_F(SchedulerTimers, ATimerMayRescheduleOrStopItselfAndOthers)
{
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            // This adds a timer to the node whose timer is being called, and the third call
            // removes the running one. Both change the timer list while it is in use.
            if (a == 1) node->scheduleOnce([&](float) { ++b; }, kFrame, "again");
            if (a == 3) node->unschedule("a");
        },
        kFrame, "a");
    frames(10);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTimers, UnschedulingInsideAFrameSkipsTheRestOfThatFrame)
{
    Node* other = Node::create();
    scene->addChild(other);
    int otherCalls = 0;
    // This timer is scheduled first and so runs first, taking the other away before its turn in
    // the very first frame.
    node->schedule([&](float) { other->unschedule("o"); }, kFrame, "n");
    other->schedule([&](float) { ++otherCalls; }, kFrame, "o");
    frames(3);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(SchedulerTimers, CleanupStopsTimersAndUpdate)
{
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* c = createWithInit<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    c->schedule(count, kFrame, "tick");
    frames(2);
    // The scene holds the only lasting reference, so the node is retained across the removal.
    // Re-adding it must not revive what the cleanup stopped, hence both counts stay at 2.
    c->retain();
    c->removeFromParent();
    scene->addChild(c);
    frames(2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(fired, 2);
    c->release();
}

TEST_F(SchedulerTimers, UpdatesRunByPriorityThenOrderAndActionsFirst)
{
    std::vector<std::string> order;
    // Only the addresses matter, as keys for the scheduler; the values are not read.
    int a, b, c;
    scheduler()->scheduleUpdate(&a, 5, [&](float) { order.push_back("a5"); });
    scheduler()->scheduleUpdate(&b, -5, [&](float) { order.push_back("b-5"); });
    scheduler()->scheduleUpdate(&c, 5, [&](float) { order.push_back("c5"); });
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    frames(1);
    // Lower priorities run first and equal ones in the order they were scheduled, while actions
    // come before even a negative priority.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "b-5", "a5", "c5"}));
    // The callbacks refer to the local list, and the Director's scheduler outlives this test.
    scheduler()->unscheduleUpdate(&a);
    scheduler()->unscheduleUpdate(&b);
    scheduler()->unscheduleUpdate(&c);
}

TEST_F(SchedulerTimers, TimeScaleStretchesEveryDt)
{
    scheduler()->setTimeScale(0.5f);
    node->schedule(count, 0.5f, "tick");
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    // At half speed 24 frames amount to 0.5 s, which is one interval of the timer and half of the
    // 10-unit move.
    EXPECT_EQ(framesFired(24, fired), (std::vector<int>{24}));
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    scheduler()->setTimeScale(1);
}

TEST_F(SchedulerTimers, AFreedNodeLeavesNoPausedStateBehind)
{
    Node* gone = Node::create();
    scene->addChild(gone);
    gone->removeFromParent(); // leaving the scene pauses it; it dies when the frame's pool drains
    // Kept as a bare key and not dereferenced after the node is gone. Were the paused state to
    // stay, a later node allocated at the same address could start out paused.
    const void* address = gone;
    EXPECT_TRUE(scheduler()->isTargetPaused(address));
    frames(1);
    EXPECT_FALSE(scheduler()->isTargetPaused(address));
}
