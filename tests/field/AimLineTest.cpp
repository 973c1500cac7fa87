// Where the aim line puts its dots, how it reuses them, and its colours.
#include <gtest/gtest.h>

#include "InGame/AimLine.h"
#include "InGame/ContentCache.h"
#include "engine/scene/scene.h"

using engine::Vec2;

namespace {
constexpr float kFrame = 1.0f / 24;

class AimLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The director is reset before and after each test, so a scene or a scheduled update from
        // one test can't reach the next. The sprite frames are cached after the reset and before
        // the line that draws with them.
        engine::Director::getInstance()->reset();
        cachePlist("ingame/shooter.plist");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        line = AimLine::create();
        ASSERT_NE(line, nullptr);
        scene->addChild(line);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// The phase after one update of dt seconds (the dots flow 75 units a second).
    void flowBy(float units) { line->update(units / AimLine::FLOW_SPEED); }

    std::vector<Vec2> visibleDots() const
    {
        std::vector<Vec2> out;
        // The line keeps spare dots hidden for reuse, so the list can be longer than what is on
        // screen.
        for (engine::Sprite* dot : line->getDots())
            if (dot->isVisible()) out.push_back(dot->getPosition());
        return out;
    }

    static void expectDots(const std::vector<Vec2>& got, const std::vector<Vec2>& want)
    {
        // A wrong count has to stop here, or the loop would read past the end of the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "dot " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "dot " << i;
        }
    }

    engine::Scene* scene = nullptr;
    AimLine* line = nullptr;
};
} // namespace

TEST_F(AimLineTest, DotsEveryFiftyFromThePhaseOnAndTheRemainderCarriesOn)
{
    line->showLine(0, {{0, 0}, {180, 0}, {180, 100}});
    flowBy(20);
    EXPECT_NEAR(line->getPhase(), 20, 1e-4);
    // 20, 70, 120, 170 along the first segment; it ends 10 past the last dot, so the next starts at 40.
    expectDots(visibleDots(), {{20, 0}, {70, 0}, {120, 0}, {170, 0}, {180, 40}, {180, 90}});
}

TEST_F(AimLineTest, ASegmentShorterThanTheOffsetGetsNoDot)
{
    line->showLine(1, {{0, 0}, {180, 0}, {180, 30}, {180, 200}});
    // The spacing runs along the path and through the corners: 10 from (170, 0) to the first
    // corner, 30 over the short segment and 10 into the third make 50.
    flowBy(20);
    // 40 pending after the first segment, 30 used by the second, the third starts 10 in.
    expectDots(visibleDots(), {{20, 0}, {70, 0}, {120, 0}, {170, 0}, {180, 40}, {180, 90}, {180, 140}, {180, 190}});
}

TEST_F(AimLineTest, PhaseZeroPutsTheFirstDotFiftyOut)
{
    // No dot sits on the starting point itself. The next one after 100 would be at 150, past the
    // end at 120.
    line->showLine(2, {{0, 0}, {0, 120}});
    EXPECT_EQ(line->getPhase(), 0);
    expectDots(visibleDots(), {{0, 50}, {0, 100}});
}

TEST_F(AimLineTest, ThePhaseWrapsAtTheSpacing)
{
    line->showLine(2, {{0, 0}, {0, 120}});
    // 40 and 30 add up to 70, and taking off one spacing of 50 leaves 20.
    flowBy(40);
    flowBy(30);
    EXPECT_NEAR(line->getPhase(), 20, 1e-3);
}

TEST_F(AimLineTest, DotsAreReusedAndRemadeOnlyAfterAColourChange)
{
    // 300 units at phase zero give dots at 50, 100, 150, 200, 250 and 300, so a dot exactly on the
    // end point counts.
    line->showLine(3, {{0, 0}, {0, 300}});
    std::vector<engine::Sprite*> first = line->getDots();
    ASSERT_EQ(first.size(), 6u);
    // The shorter line needs two dots, at 50 and 100; the other four stay in the list, hidden.
    line->showLine(3, {{0, 0}, {0, 120}});
    EXPECT_EQ(line->getDots(), first) << "the same sprites, the extra ones hidden";
    EXPECT_EQ(visibleDots().size(), 2u);
    line->showLine(4, {{0, 0}, {0, 120}});
    // A new colour needs another frame, so the list is built afresh and holds just the two dots
    // this line needs, with no spares carried over.
    ASSERT_EQ(line->getDots().size(), 2u);
    EXPECT_NE(line->getDots()[0], first[0]);
}

TEST_F(AimLineTest, WhiteUsesTheBlueDotWithWhiteSparks)
{
    EXPECT_STREQ(AimLine::dotFrameFor(5), "aim_dot_blue.png");
    EXPECT_STREQ(AimLine::dotFrameFor(3), "aim_dot_red.png");
    EXPECT_STREQ(AimLine::dotFrameFor(-1), "aim_dot_red.png");
    line->showLine(5, {{0, 0}, {0, 120}});
    ASSERT_NE(line->getLittleStars(), nullptr);
    ASSERT_NE(line->getBigStars(), nullptr);
    EXPECT_FLOAT_EQ(line->getLittleStars()->getStartColor().r, 1.0f);
    // An end alpha of zero makes the sparks fade out over their life.
    EXPECT_FLOAT_EQ(line->getLittleStars()->getEndColor().a, 0.0f);
    EXPECT_FLOAT_EQ(line->getBigStars()->getStartColor().a, 1.0f);
    line->showLine(2, {{0, 0}, {0, 120}});
    // The colour channels are bytes divided by 255, so 43 becomes about 0.169 and the alpha of 150
    // about 0.588, where the white sparks above start fully opaque.
    EXPECT_NEAR(line->getBigStars()->getStartColor().g, 43 / 255.0f, 1e-6);
    EXPECT_NEAR(line->getBigStars()->getStartColor().a, 150 / 255.0f, 1e-6);
    EXPECT_TRUE(line->getLittleStars()->isActive());
}

TEST_F(AimLineTest, TheSparksPointAlongTheFirstSegment)
{
    // The first segment runs straight up and the second bends to the right, so a direction taken
    // from the whole line would give another angle. Rotation counts clockwise, which makes
    // straight up -90.
    line->showLine(0, {{10, 5}, {10, 105}, {60, 200}});
    EXPECT_EQ(line->getLittleStars()->getPosition(), Vec2(10, 5));
    EXPECT_NEAR(line->getBigStars()->getRotation(), -90, 1e-3);
}

TEST_F(AimLineTest, NoPointsHideTheLineAndStopTheSparks)
{
    line->showLine(0, {{0, 0}, {0, 120}});
    ASSERT_TRUE(line->getLittleStars()->isActive());
    // The sparks are running at this point, so an empty list has to stop them as well as hide the
    // dots.
    line->showLine(0, {});
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(line->getLittleStars()->isActive());
    EXPECT_FALSE(line->getBigStars()->isActive());
    // Hidden, a frame draws nothing and restarts nothing.
    line->update(kFrame);
    EXPECT_FALSE(line->getBigStars()->isActive());
}
