// The single actions: their end values, the short way of RotateTo, By actions stacking, reverse and clone.
#include <cmath>

#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

namespace {
class IntervalActions : public ActionTest {};
} // namespace

// The values are compared exactly, not nearly: start plus difference could miss them by a rounding
// error in float, so the last step has to give the target itself.
TEST_F(IntervalActions, ToActionsEndExactlyOnTheirValues)
{
    node->setPosition(0.1f, 0.7f);
    node->setScale(0.3f);
    node->setRotation(10);
    node->setOpacity(17);
    node->setColor(Color3B(3, 200, 77));
    node->runAction(Spawn::create({MoveTo::create(0.7f, Vec2(0.3f, 1.9f)), ScaleTo::create(0.7f, 1.7f, 0.9f),
                                   RotateTo::create(0.7f, 123.4f), FadeTo::create(0.7f, 201),
                                   TintTo::create(0.7f, 250, 1, 128)}));
    // 0.7 s is 16.8 frames: after 8 the actions are under way, and the seventeenth runs past their
    // end and must not overshoot.
    frames(8);
    EXPECT_NE(node->getPosition(), Vec2(0.3f, 1.9f));
    frames(9);
    EXPECT_EQ(node->getPosition(), Vec2(0.3f, 1.9f));
    EXPECT_EQ(node->getScaleX(), 1.7f);
    EXPECT_EQ(node->getScaleY(), 0.9f);
    EXPECT_EQ(node->getRotation(), 123.4f);
    EXPECT_EQ(node->getOpacity(), 201);
    EXPECT_EQ(node->getColor(), Color3B(250, 1, 128));
}

TEST_F(IntervalActions, HalfWayValuesAreLinear)
{
    node->runAction(Spawn::create({MoveBy::create(1, Vec2(100, -50)), ScaleTo::create(1, 3), RotateBy::create(1, 90),
                                   FadeOut::create(1), TintTo::create(1, Color3B::BLACK)}));
    // Half of the one second. Opacity and green come down from 255 to 127.5, so a tolerance of 1
    // accepts rounding either way.
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -25, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_NEAR(node->getColor().g, 128, 1);
}

// halfWay is the angle expected after half the turn, which tells the direction taken; the end
// alone would not.
struct TurnCase {
    float from, to, halfWay;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }
class RotateToShortWay : public ActionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToShortWay, TurnsTheShortWayAndLandsOnTheAngleAskedFor)
{
    node->setRotation(GetParam().from);
    node->runAction(RotateTo::create(1, GetParam().to));
    frames(12);
    EXPECT_NEAR(node->getRotation(), GetParam().halfWay, 1e-3);
    frames(12);
    // While turning, the angle may leave the range 0 to 360, as from 350 up to 370, but it ends as
    // the 10 that was asked for.
    EXPECT_EQ(node->getRotation(), GetParam().to);
}

// From 350 to 10 the short way is +20, so half way is 360. From 720 to 90 it is +90, since 720 is
// two full turns, and half way is 765. A turn from 0 to 180 is equally long both ways and goes
// down, through -90.
INSTANTIATE_TEST_SUITE_P(Angles, RotateToShortWay,
                         ::testing::Values(TurnCase{350, 10, 360}, TurnCase{10, 350, 0}, TurnCase{0, 270, -45},
                                           TurnCase{720, 90, 765}, TurnCase{-30, 30, 0}, TurnCase{0, 180, -90}));

TEST_F(IntervalActions, TwoMovesByOnOneNodeAddUp)
{
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    // Ends after 12 frames, while the first move has half its way to go; from then on y must stay
    // at 40.
    node->runAction(MoveBy::create(0.5f, Vec2(0, 40)));
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

// The move must add its share to where the node is now. If it set start plus progress, it would
// throw y back to 0 on each frame.
TEST_F(IntervalActions, MoveByKeepsGoingWhileOtherCodeMovesTheNode)
{
    node->runAction(MoveBy::create(1, Vec2(24, 0)));
    for (int i = 0; i < 24; ++i) {
        node->setPositionY(node->getPositionY() + 1);
        frames(1);
    }
    EXPECT_NEAR(node->getPositionX(), 24, 1e-4);
    EXPECT_EQ(node->getPositionY(), 24);
}

TEST_F(IntervalActions, OtherByActionsStack)
{
    node->runAction(RotateBy::create(1, 90));
    node->runAction(RotateBy::create(1, -30));
    node->runAction(ScaleBy::create(1, 2));
    node->runAction(ScaleBy::create(1, 3, 0.5f));
    node->setColor(Color3B(100, 100, 100));
    node->runAction(TintBy::create(1, 50, -20, 0));
    node->runAction(TintBy::create(1, 10, 10, 10));
    node->runAction(BezierBy::create(1, BezierConfig{Vec2(0, 10), Vec2(10, 10), Vec2(10, 0)}));
    node->runAction(MoveBy::create(1, Vec2(5, 5)));
    // Expected sums: rotation 90 - 30 = 60; scale 2 * 3 = 6 across and 2 * 0.5 = 1 up; red 100 +
    // 50 + 10, green 100 - 20 + 10, blue 100 + 0 + 10. The curve ends at (10, 0) and the move adds
    // (5, 5), which makes (15, 5).
    frames(24);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 6, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1, 1e-5);
    EXPECT_EQ(node->getColor(), Color3B(160, 90, 110));
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
}

TEST_F(IntervalActions, BezierFollowsTheCubicCurve)
{
    // Two control points and the end, relative to where the node starts. From (10, 10) the node
    // passes (25.625, 66.25) at t = 0.25 and ends at (110, 10).
    BezierConfig curve{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
    node->setPosition(10, 10);
    node->runAction(BezierBy::create(1, curve));
    frames(6); // t = 0.25
    double t = 0.25, u = 0.75;
    EXPECT_NEAR(node->getPositionX(), 10 + 3 * u * t * t * 100 + t * t * t * 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10 + 3 * u * u * t * 100 + 3 * u * t * t * 100, 1e-3);
    frames(18);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    // BezierTo takes its points as places, not offsets: it ends on the last one although it starts
    // from (110, 10).
    node->runAction(BezierTo::create(0.5f, BezierConfig{Vec2(0, 0), Vec2(3, 3), Vec2(-7.3f, 2.9f)}));
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(-7.3f, 2.9f));
}

TEST_F(IntervalActions, BezierByReverseRetracesTheCurve)
{
    BezierConfig curve{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
    auto* there = BezierBy::create(1, curve);
    // The reverse is run only after 24 frames; without this reference the autorelease pool would
    // have freed it by then.
    RefPtr<BezierBy> back(there->reverse());
    node->runAction(there);
    frames(6);
    Vec2 quarter = node->getPosition();
    frames(18);
    node->runAction(back.get());
    frames(18); // the reverse at t = 0.75 is the forward curve at 0.25
    EXPECT_NEAR(node->getPositionX(), quarter.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), quarter.y, 1e-3);
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(IntervalActions, ByReversesUndoAndClonesRepeat)
{
    node->setScale(2);
    node->setColor(Color3B(100, 100, 100));
    auto* spawn = Spawn::create({MoveBy::create(0.5f, Vec2(10, -4)), RotateBy::create(0.5f, 33), ScaleBy::create(0.5f, 4),
                                 TintBy::create(0.5f, -40, 40, 7)});
    // Scale goes from 2 to 2 * 4 = 8 and back to 2, as the reverse multiplies by a quarter. A
    // factor of 0 has no such inverse, hence the null at the end.
    node->runAction(Sequence::create(spawn, spawn->reverse()));
    frames(12);
    EXPECT_NEAR(node->getScale(), 8, 1e-5);
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

// A FadeIn ends at full opacity, 255, and its reverse is a FadeOut, which goes back to 0.
TEST_F(IntervalActions, FadeInAndOutReverseEachOther)
{
    node->setOpacity(0);
    auto* in = FadeIn::create(0.5f);
    node->runAction(Sequence::create(in, in->reverse()));
    frames(12);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(12);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
}

TEST_F(IntervalActions, FadeCascadesToChildren)
{
    Node* child = Node::create();
    node->addChild(child);
    child->setOpacity(128);
    node->runAction(FadeTo::create(0.5f, 0));
    frames(12);
    // The child keeps its own opacity of 128; what it shows is scaled by the parent's, and the
    // parent is at 0.
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}

TEST_F(IntervalActions, TintByClampsButKeepsItsWay)
{
    node->setColor(Color3B(240, 10, 0));
    node->runAction(Sequence::create(TintBy::create(0.5f, 40, -40, 0), TintBy::create(0.5f, -40, 40, 0)));
    frames(12);
    // The first tint comes to 280 and -30, shown as 255 and 0. The second starts from the shown
    // colour, so it ends at 255 - 40 = 215 and 0 + 40 = 40, not back at 240 and 10.
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
    frames(12);
    EXPECT_EQ(node->getColor(), Color3B(215, 40, 0));
}

TEST_F(IntervalActions, BlinkTogglesAndRestoresVisibility)
{
    // Two blinks in one second take 0.5 s each, hidden for the first half and visible for the
    // second.
    node->runAction(Blink::create(1, 2));
    frames(3); // t = 0.125: first half of the first blink
    EXPECT_FALSE(node->isVisible());
    frames(6); // t = 0.375
    EXPECT_TRUE(node->isVisible());
    frames(6); // t = 0.625
    EXPECT_FALSE(node->isVisible());
    frames(9);
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    node->runAction(Blink::create(1, 3))->setTag(4);
    // 0.25 s into three blinks is three quarters through the first, where the node is shown.
    // Stopping the blink there must bring back the hidden state from before it.
    frames(6);
    node->stopActionByTag(4);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(Blink::create(1, 0), nullptr);
}

TEST_F(IntervalActions, InstantActions)
{
    // Both actions take no time, so one frame runs the whole sequence.
    node->runAction(Sequence::create({Hide::create(), Place::create(Vec2(9, 9))}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(9, 9));
    node->runAction(Hide::create()->reverse());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    // Without a function there is nothing to call, so no action is made; Place, for its part, has
    // no reverse.
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(Place::create(Vec2())->reverse(), nullptr);
}

// Creating an action with a negative duration gives null, so callers have to expect it. No scene
// is needed, as nothing here is run.
TEST(IntervalCreate, NegativeDurationsGiveNone)
{
    EXPECT_EQ(MoveBy::create(-0.1f, Vec2()), nullptr);
    EXPECT_EQ(MoveTo::create(-1, Vec2()), nullptr);
    EXPECT_EQ(ScaleTo::create(-1, 1), nullptr);
    EXPECT_EQ(ScaleBy::create(-1, 1), nullptr);
    EXPECT_EQ(RotateTo::create(-1, 1), nullptr);
    EXPECT_EQ(RotateBy::create(-1, 1), nullptr);
    EXPECT_EQ(FadeIn::create(-1), nullptr);
    EXPECT_EQ(FadeTo::create(-1, 3), nullptr);
    EXPECT_EQ(TintTo::create(-1, Color3B::RED), nullptr);
    EXPECT_EQ(TintBy::create(-1, 1, 1, 1), nullptr);
    EXPECT_EQ(BezierBy::create(-1, BezierConfig{}), nullptr);
    EXPECT_EQ(BezierTo::create(-1, BezierConfig{}), nullptr);
    EXPECT_EQ(Blink::create(-1, 2), nullptr);
    EXPECT_EQ(DelayTime::create(-1), nullptr);
    // The duration is valid here; the null comes from MoveTo, which has no reverse.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    engine::AutoreleasePool::current().drain();
}
