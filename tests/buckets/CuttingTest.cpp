// The cutting bonus of wheel levels in the bucket area: which slashes count, the slow motion and the five
// seconds, the burst into the buckets, and the first-time overlay.
#include "BucketTestSupport.h"
#include "InGame/CutTheMoon.h"
#include "InGame/LightStreaks.h"
#include "state/GameSettings.h"
#include "ui/ControlFlags.h"

using bucket_test::BucketTest;
using engine::Vec2;

namespace {
// Exercises the cutting bonus on a freshly built bucket area, either by handing line segments
// straight to the ball's slash check or by sending touches through the scene. A test calls enter()
// first, since that creates the ball and hooks up the cut counter, and then makes slashes or steps
// frames to move the bonus through its modes. Expected results come from the ball's mode and
// bubble count, the cut counter, and the landings and sounds the fixture records.
constexpr int SOUND_BURST = 84;

class CuttingTest : public BucketTest {
protected:
    /// Starts the bonus with n shots left, the overlay already seen unless asked for.
    CutTheMoon* enter(int n, bool firstTime = false)
    {
        // The stored flag means the overlay was already seen, so it is the inverse of firstTime.
        // It has to be written before enterCutState(), which decides from it whether to show the
        // overlay.
        GameSettings::getInstance()->setBoolForKey("KEY2018", !firstTime, false);
        cuts = 0;
        scoring->setOnBubbleCutCallback([this] { ++cuts; });
        scoring->enterCutState(n);
        return scoring->getCutBall();
    }
    /// A finger stroke from a to b, relative to the ball's centre, through the real touch path.
    void stroke(const Vec2& a, const Vec2& b)
    {
        // The centre is read once, before the first touch, so both ends of the stroke refer to the
        // same point even if the ball moves. ENDED repeats the position of MOVED, which leaves a
        // single moving segment per stroke.
        const Vec2 c = scoring->convertToWorldSpace(scoring->getCutBall()->ballCentre());
        touch(engine::EventTouch::Phase::BEGAN, c.x + a.x, c.y + a.y);
        touch(engine::EventTouch::Phase::MOVED, c.x + b.x, c.y + b.y);
        touch(engine::EventTouch::Phase::ENDED, c.x + b.x, c.y + b.y);
    }
    // Converts at 24 frames a second and rounds to the nearest frame: 0.4 s is 9.6 and gives 10
    // frames, 4.3 s is 103.2 and gives 103.
    void stepSeconds(float seconds) { frames(static_cast<int>(seconds * 24 + 0.5f)); }

    int cuts = 0;
};
} // namespace

TEST_F(CuttingTest, ASlashCountsWhenItCrossesTheBallAndOnlyThen)
{
    struct Case {
        const char* what;
        Vec2 a, b;
        bool hits;
    };
    const Case cases[] = {
        {"straight through", {-200, 0}, {200, 0}, true},
        {"both ends outside, through the edge", {-200, 120}, {200, 120}, true},
        {"beside the ball", {-200, 140}, {200, 140}, false},
        {"short of the ball", {-300, 0}, {-150, 0}, false},
        {"ending inside", {-300, 0}, {-100, 0}, true},
        {"starting inside", {50, 50}, {300, 300}, true},
        {"not moving", {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        build(5);
        CutTheMoon* ball = enter(3);
        const Vec2 centre = ball->ballCentre();
        EXPECT_EQ(ball->checkSlash(centre + c.a, centre + c.b), c.hits) << c.what;
        // The count starts at the shots left, here 3, and a hit adds one bubble, so a miss must
        // leave it at 3.
        EXPECT_EQ(ball->getBubbleCount(), c.hits ? 4 : 3) << c.what;
        EXPECT_EQ(cuts, c.hits ? 1 : 0) << c.what;
    }
}

TEST_F(CuttingTest, EachStrokeOfTheFingerThroughTheBallCountsOnce)
{
    CutTheMoon* ball = enter(2);
    stroke(Vec2(-220, -60), Vec2(220, 60));
    EXPECT_EQ(ball->getBubbleCount(), 3);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_slow) << "a hit slows the ball";
    stroke(Vec2(-220, 300), Vec2(220, 300));
    EXPECT_EQ(ball->getBubbleCount(), 3) << "a stroke above the ball";
    // The same line drawn backwards must count too, taking the ball from 3 to 4 bubbles.
    stroke(Vec2(220, -60), Vec2(-220, 60));
    EXPECT_EQ(ball->getBubbleCount(), 4);
    EXPECT_EQ(cuts, 2);
    EXPECT_GE(scoring->getLightStreaks()->getPoints().size(), 2u) << "the trail follows the finger";
}

TEST_F(CuttingTest, ConsecutiveSlashesAlternateTheirBladeAnimations)
{
    CutTheMoon* ball = enter(0);
    const Vec2 c = ball->ballCentre();
    EXPECT_EQ(ball->getSlashAlternation(), 1);
    // The alternation starts at 1 and flips on a hit, so the first slash gives 0 and the second 1
    // again.
    const int expected[] = {0, 1, 0, 1};
    for (int want : expected) {
        ball->checkSlash(c - Vec2(200, 0), c + Vec2(200, 0));
        EXPECT_EQ(ball->getSlashAlternation(), want);
    }
}

TEST_F(CuttingTest, SlowMotionLastsHalfASecondAndTheBallBurstsAfterFiveSeconds)
{
    CutTheMoon* ball = enter(1);
    const Vec2 c = ball->ballCentre();
    ball->checkSlash(c - Vec2(200, 0), c + Vec2(200, 0));
    stepSeconds(0.4f);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_slow);
    stepSeconds(0.2f);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_cutting);
    // By now 10 + 5 + 103 = 118 frames have passed, about 4.9 s. The next 7 make 125, about 5.2 s,
    // so the two checks stand on either side of the five second limit.
    stepSeconds(4.3f);
    EXPECT_TRUE(scoring->isCutting()) << "still within the five seconds";
    EXPECT_NE(ball->getMode(), CutTheMoon::cut_mode_explode);
    stepSeconds(0.3f);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_explode);
    EXPECT_FALSE(ball->checkSlash(c - Vec2(200, 0), c + Vec2(200, 0))) << "no slash counts once it bursts";
    EXPECT_TRUE(scoring->isCutting()) << "the bubbles come out a little after the burst";
    stepSeconds(CutTheMoon::EXPLODE_DELAY + 0.1f);
    EXPECT_FALSE(scoring->isCutting());
    EXPECT_EQ(soundCount(SOUND_BURST), 1);
}

TEST_F(CuttingTest, TheBucketsReceiveTheShotsLeftPlusTheSlashes)
{
    struct Case {
        int shotsLeft, slashes;
    };
    // The row with no shots and no slashes covers an empty burst: no bubble lands, yet the area
    // must still report once that everything has fallen.
    const Case cases[] = {{3, 2}, {0, 1}, {0, 0}, {5, 0}};
    for (const Case& c : cases) {
        build(9);
        CutTheMoon* ball = enter(c.shotsLeft);
        for (int i = 0; i < c.slashes; ++i) {
            stroke(Vec2(-220, 0), Vec2(220, 0));
            // Waits out the half second of slow motion, so that each slash meets the ball at
            // normal speed.
            stepSeconds(0.6f);
        }
        // Stops on the very frame the bonus ends, so the bubbles are counted while still in the
        // air. The ten second limit turns a bonus that hangs into a failed check.
        for (int i = 0; i < 24 * 10 && scoring->isCutting(); ++i) frames(1);
        const int total = c.shotsLeft + c.slashes;
        EXPECT_EQ(ball->getBubbleCount(), total);
        EXPECT_EQ(static_cast<int>(scoring->getFallingBubbles().size()), total) << c.shotsLeft << "+" << c.slashes;
        stepUntilSettled();
        EXPECT_EQ(static_cast<int>(landings.size()), total);
        EXPECT_EQ(allFell, 1) << "the area reports once everything has fallen";
    }
}

TEST_F(CuttingTest, TheOverlayShowsTheFirstTimeOnlyAndHoldsTheTimer)
{
    CutTheMoon* ball = enter(2, true);
    ASSERT_NE(scoring->getCutTutorial(), nullptr);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_tutorial);
    EXPECT_TRUE(m_id_Control_backKey);
    // Eight seconds would outlast the five second timer if it ran under the overlay.
    stepSeconds(8);
    EXPECT_EQ(ball->getActiveTime(), 0.0f) << "the timer waits for the overlay";
    const Vec2 c = ball->ballCentre();
    EXPECT_FALSE(ball->checkSlash(c - Vec2(200, 0), c + Vec2(200, 0))) << "slashes under the overlay do not count";

    touch(engine::EventTouch::Phase::BEGAN, 320, 500);
    touch(engine::EventTouch::Phase::ENDED, 320, 500);
    EXPECT_EQ(scoring->getCutTutorial(), nullptr);
    EXPECT_EQ(ball->getMode(), CutTheMoon::cut_mode_cutting);
    EXPECT_FALSE(m_id_Control_backKey);
    EXPECT_TRUE(GameSettings::getInstance()->getBoolForKey("KEY2018"));

    build(2);
    // Calls the area directly because enter() would write the flag itself. With a new area built,
    // the flag stored when the overlay closed is what keeps it away.
    scoring->enterCutState(1);
    EXPECT_EQ(scoring->getCutTutorial(), nullptr) << "only the first time";
    EXPECT_EQ(scoring->getCutBall()->getMode(), CutTheMoon::cut_mode_cutting);
}

TEST_F(CuttingTest, TheTrailShrinksWhenTheFingerRestsAndDrawsAPointedStreak)
{
    enter(0);
    LightStreaks* trail = scoring->getLightStreaks();
    touch(engine::EventTouch::Phase::BEGAN, 100, 400);
    // Together with BEGAN this offers 21 points, so the trail has to drop some to stay at its
    // maximum. No ENDED follows, which keeps the finger down and resting for the frames below.
    for (int i = 1; i <= 20; ++i) touch(engine::EventTouch::Phase::MOVED, 100 + 10.0f * i, 400);
    EXPECT_EQ(trail->getPoints().size(), LightStreaks::MAX_POINTS);
    frames(1);
    EXPECT_FALSE(trail->getStreak()->getVertices().empty());
    frames(24);
    EXPECT_EQ(trail->getPoints().size(), 2u);
    EXPECT_TRUE(trail->getStreak()->getVertices().empty()) << "two points draw nothing";
}
