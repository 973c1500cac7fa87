// Timing of composite actions: leftover time carried across children, instants on the right frame, exact ends.
#include <vector>

#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::kFrame;

namespace {
// These tests put composite actions on the fixture's node, step time in fixed frames and check
// what has happened by an exact frame. A test builds an action, hands it to runAction and calls
// runFrames, often to one frame before the expected event, then once more to reach it. The frame
// counter and firedAt are shared by the helpers: runFrames advances the counter, and the action
// from markFrame copies it into firedAt. With the default step, 24 frames make one second, so
// durations in the tests turn into whole frame numbers.
class SequenceTiming : public ActionTest {
protected:
    // The frame (1-based) at which a call back in the action fired, 0 when it never did.
    int firedAt = 0;
    // Frames run so far in this test. It is not reset between actions, so a second action started
    // after frame 12 is timed from there on.
    int frame = 0;
    // Steps one frame at a time so that the counter can be raised before each step: a call back
    // that fires inside frames() then reads the number of the frame it belongs to. Raised
    // afterwards, it would make firedAt one too low, and 0 on the first frame.
    void runFrames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) {
            ++frame;
            frames(1, dt);
        }
    }
    // Each firing overwrites firedAt, so with several firings the last one is what a test sees.
    CallFunc* markFrame() { return CallFunc::create([this] { firedAt = frame; }); }
};

// framesToEnd is the first whole number of steps of dt that reaches 1 s: for 0.07 s, 14 steps give
// 0.98 s and 15 give 1.05 s, so 15.
struct MoveCase {
    float dt;
    int framesToEnd;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << "steps of " << c.dt << " s"; }
class SequenceOfMoves : public SequenceTiming, public ::testing::WithParamInterface<MoveCase> {};
} // namespace

TEST_P(SequenceOfMoves, EndsExactlyOnTargetAtTheSummedDuration)
{
    // 0.3 + 0.45 + 0.25 = 1 s, with children that end between frames.
    node->setPosition(3, 4);
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(101.7f, -3)), MoveTo::create(0.45f, Vec2(-20.1f, 55.3f)),
                                     MoveTo::create(0.25f, Vec2(640.25f, 1137.75f)), markFrame()));
    // Stops one frame short of the end. With dt = 0.3 that is 0.9 s: the third move started at
    // 0.75 s and is 0.15 s into its 0.25 s, so the position must still differ from the target.
    runFrames(GetParam().framesToEnd - 1, GetParam().dt);
    EXPECT_EQ(firedAt, 0);
    EXPECT_NE(node->getPosition(), Vec2(640.25f, 1137.75f));
    runFrames(1, GetParam().dt);
    EXPECT_EQ(firedAt, GetParam().framesToEnd);
    // The comparison is exact, so the last step must land on the target itself and not on an
    // interpolated value close to it.
    EXPECT_EQ(node->getPosition(), Vec2(640.25f, 1137.75f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The steps of 1/24, 0.1, 0.2 and 1/60 s divide the second evenly, so their sum meets 1 s only up
// to rounding and must not cost an extra frame. The steps of 0.07 and 0.3 s run past the end, to
// 1.05 and 1.2 s.
INSTANTIATE_TEST_SUITE_P(Steps, SequenceOfMoves,
                         ::testing::Values(MoveCase{kFrame, 24}, MoveCase{0.1f, 10}, MoveCase{0.2f, 5},
                                           MoveCase{0.07f, 15}, MoveCase{1.0f / 60, 60}, MoveCase{0.3f, 4}));

TEST_F(SequenceTiming, MovesByAddUpExactly)
{
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 20)),
                                     MoveBy::create(0.5f, Vec2(-4, -4))));
    // 36 frames are the full 1.5 s. The offsets sum to 10 + 0 - 4 = 6 and 0 + 20 - 4 = 16, and the
    // check allows no rounding left over from the joins.
    runFrames(36);
    EXPECT_EQ(node->getPosition(), Vec2(6, 16));
}

TEST_F(SequenceTiming, LeftoverTimeGoesToTheNextChild)
{
    // At 0.2 s steps the first move (0.3 s) ends half-way through frame 2; the second gets the other 0.1 s.
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(30, 0)), MoveTo::create(1, Vec2(30, 100))));
    runFrames(2, 0.2f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    // 0.1 s of a 1 s move over 100 units is 10. If the leftover were dropped at the join, Y would
    // still be 0 here.
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(SequenceTiming, CallBackAfterADelayFiresOnTheFrameTheDelayIsReached)
{
    node->runAction(Sequence::create(DelayTime::create(0.5f), markFrame()));
    runFrames(11);
    EXPECT_EQ(firedAt, 0);
    runFrames(1);
    EXPECT_EQ(firedAt, 12);
}

TEST_F(SequenceTiming, FloatDriftDoesNotMakeACallBackLate)
{
    // Three steps of 0.2f sum to a hair under 0.6f.
    node->runAction(Sequence::create(DelayTime::create(0.6f), markFrame()));
    runFrames(3, 0.2f);
    EXPECT_EQ(firedAt, 3);
}

TEST_F(SequenceTiming, ManyDelaysInARowKeepTheirTotal)
{
    // 48 waits of one frame each: the last call back fires on frame 48, not earlier or later.
    std::vector<FiniteTimeAction*> steps;
    // Each wait is as long as one step, so an error at the joins would be repeated 48 times and
    // move the last call back to another frame.
    for (int i = 0; i < 48; ++i) steps.push_back(DelayTime::create(kFrame));
    steps.push_back(markFrame());
    node->runAction(Sequence::create(steps));
    runFrames(47);
    EXPECT_EQ(firedAt, 0);
    runFrames(1);
    EXPECT_EQ(firedAt, 48);
}

TEST_F(SequenceTiming, InstantsAtTheStartFireOnTheFirstFrameInOrder)
{
    std::vector<int> order;
    // The three instants ahead of the delay use no time, so they share frame 1, and Place takes
    // effect there too. The last call back has to wait for the whole second.
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), Place::create(Vec2(5, 5)),
                                     CallFunc::create([&] { order.push_back(2); }), DelayTime::create(1),
                                     CallFunc::create([&] { order.push_back(3); })));
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    // With the frame above this makes 24, the full length of the delay.
    runFrames(23);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceTiming, ZeroDurationIntervalsCompleteInOneStep)
{
    // None of these children uses up frame time, so one step must pass through all of them, apply
    // each final value and still reach the mark.
    node->runAction(Sequence::create(MoveTo::create(0, Vec2(7, 8)), ScaleTo::create(0, 2), FadeTo::create(0, 10),
                                     RotateBy::create(0, 30), markFrame()));
    runFrames(1);
    EXPECT_EQ(firedAt, 1);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTiming, RepeatCountsExactly)
{
    int calls = 0;
    // A round is 0.25 + 0.25 s, or 12 frames, with its call back in the middle: they fall on
    // frames 6, 18, 30, 42 and 54, and the fifth round ends on frame 60.
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }), MoveBy::create(0.25f, Vec2(1, 0))),
        5));
    runFrames(6);
    EXPECT_EQ(calls, 1);
    runFrames(54);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Two more round lengths, enough for a sixth call back to show if the repeat did not stop.
    runFrames(24);
    EXPECT_EQ(calls, 5);
}

TEST_F(SequenceTiming, RepeatOfInstantsRunsThemAllAtOnce)
{
    int calls = 0;
    // An instant takes no time, so all seven rounds fit into the first step.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 7));
    runFrames(1);
    EXPECT_EQ(calls, 7);
}

TEST_F(SequenceTiming, RepeatForeverKeepsItsBeatOverManyRounds)
{
    // A 5-frame round: after 1000 frames exactly 200 call backs, none lost to drift.
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(5 * kFrame), CallFunc::create([&] { ++calls; }))));
    // Call backs fall on the multiples of 5, so 199 are due by frame 999 and the 200th on frame
    // 1000. An error of one frame in either direction shows in one of the two checks.
    runFrames(999);
    EXPECT_EQ(calls, 199);
    runFrames(1);
    EXPECT_EQ(calls, 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SequenceTiming, RepeatForeverOfAZeroLengthRoundRunsOnceAFrame)
{
    int calls = 0;
    // A round of no length never uses up the step, so running rounds until the time is spent would
    // not end. One round a frame is the rule here, unlike the counted Repeat above, which finishes
    // in one step.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0))));
    runFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTiming, SpawnRunsSideBySideAndLastsAsLongAsTheLongest)
{
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(1, Vec2(100, 0)), ScaleTo::create(0.5f, 3), markFrame()),
        CallFunc::create([this] { EXPECT_EQ(node->getPosition(), Vec2(100, 0)); })));
    runFrames(1);
    EXPECT_EQ(firedAt, 1);
    // Frame 12 is 0.5 s: the scale has finished while the move is half-way, at 50.
    runFrames(11);
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    runFrames(12);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTiming, SpawnInASequenceHandsOnItsLeftover)
{
    // The spawn lasts 0.3 s, as its longer child does. Two steps of 0.2 s leave 0.1 s for the next
    // move, hence 10; counted from the shorter child it would be 0.3 s and 30.
    node->runAction(Sequence::create(Spawn::create(MoveTo::create(0.3f, Vec2(10, 0)), DelayTime::create(0.1f)),
                                     MoveTo::create(1, Vec2(10, 100))));
    runFrames(2, 0.2f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(SequenceTiming, SpeedChangedMidFlight)
{
    auto* speed = Speed::create(MoveTo::create(2, Vec2(200, 0)), 1);
    speed->setTag(1);
    node->runAction(speed);
    runFrames(12); // 0.5 s of 2 at speed 1
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    static_cast<Speed*>(node->getActionByTag(1))->setSpeed(0.5f);
    runFrames(24); // 0.5 s more of action time
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // Speed 0 holds the action where it is without ending it, so a later speed can take it up
    // again.
    speed->setSpeed(0);
    runFrames(10);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // 1 s of action time is left and each frame now brings 4/24 s: five frames give 0.83 s, which
    // is short of the end, and the sixth completes it.
    speed->setSpeed(4);
    runFrames(5); // 1 s needs 6 frames at 4 x 1/24
    EXPECT_LT(node->getPositionX(), 200);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTiming, SpeedOverRepeatForever)
{
    // A float that goes up and down for ever, run at a fifth of its pace.
    node->runAction(Speed::create(
        RepeatForever::create(Sequence::create(MoveBy::create(1, Vec2(0, 10)), MoveBy::create(1, Vec2(0, -10)))), 0.2f));
    runFrames(60); // 0.5 s of action time
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    // 240 frames are 10 s, or 2 s at a fifth of the pace. The height is the same again only if the
    // way down has undone the way up.
    runFrames(240); // 2 s more: a whole round
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
}

TEST_F(SequenceTiming, NestedCompositesKeepFrameExactTiming)
{
    // Repeat of (wait, call back) inside a sequence inside a spawn: call backs on frames 6, 12, 18, then the end mark.
    std::vector<int> at;
    auto* round = Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { at.push_back(frame); }));
    // The short delay must not cut the spawn off at 0.1 s. The mark follows the third round
    // without a wait, so it shares frame 18 with that round's call back.
    node->runAction(Spawn::create(Sequence::create(Repeat::create(round, 3), markFrame()), DelayTime::create(0.1f)));
    runFrames(30);
    EXPECT_EQ(at, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(firedAt, 18);
}

TEST_F(SequenceTiming, ClonesRunAgainFromTheStart)
{
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), markFrame());
    // The node lets go of the action when it ends, and the clone is made after that, so the test
    // holds its own reference until the release at the end.
    seq->retain();
    node->runAction(seq);
    runFrames(12);
    EXPECT_EQ(firedAt, 12);
    // The clone's mark writes to the same firedAt, and its MoveBy adds to where the first run
    // stopped: 10 + 10 = 20.
    node->runAction(seq->clone());
    runFrames(12);
    EXPECT_EQ(firedAt, 24);
    EXPECT_EQ(node->getPositionX(), 20);
    seq->release();
}

TEST_F(SequenceTiming, ReversedSequenceRunsTheReversedChildrenBackwards)
{
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)));
    node->runAction(Sequence::create(seq, seq->reverse()));
    runFrames(24);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    runFrames(12); // the reverse goes down first, then left
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    runFrames(12);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(SequenceTiming, ReverseOfSpawnDelaysTheShorterChildren)
{
    auto* spawn = Spawn::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50)));
    // This is where the forward spawn would have ended, so the reverse must finish at the origin.
    node->setPosition(100, 50);
    node->runAction(spawn->reverse());
    // Forward, the shorter move ends at 0.5 s and then waits. In reverse the wait comes first, so
    // after 12 frames X has gone half-way and Y has not moved.
    runFrames(12);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(node->getPositionY(), 50);
    runFrames(12);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST(CompositeCreate, BadArgumentsGiveNone)
{
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // One bad child refuses the whole sequence instead of being left out of it.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), MoveTo::create(-1, Vec2())), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(DelayTime::create(1), -1), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    // A sequence can be reversed only if its children can, and Place gives no reverse.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), Place::create(Vec2()))->reverse(), nullptr);
    auto* seq = Sequence::createWithTwoActions(DelayTime::create(0.5f), MoveBy::create(0.25f, Vec2(1, 1)));
    ASSERT_NE(seq, nullptr);
    // A sequence adds durations (0.5 + 0.25), a repeat multiplies them (4 x 0.75 = 3) and a spawn
    // takes the longest (2 against 0.75).
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(Repeat::create(seq, 4)->getDuration(), 3);
    EXPECT_FLOAT_EQ(Spawn::create(seq, DelayTime::create(2))->getDuration(), 2);
    // The objects from create() belong to the autorelease pool, and no frame runs here to empty
    // it. This has to come last, since seq may not be used afterwards.
    engine::AutoreleasePool::current().drain();
}
