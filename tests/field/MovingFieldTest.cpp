// The moving field: its speed, the pull-down when nothing is near the bottom, the over and danger tests against
// the danger line, and the rise after a shot that burst something.
#include "engine/armature/armature.h"
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using engine::Vec2;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;
constexpr float LH = Bubble::LINE_HEIGHT;

class MovingField : public FieldTest {
protected:
    void TearDown() override
    {
        // The visible rows are shared by every field.
        if (field) field->setDropMode(false);
        FieldTest::TearDown();
    }
    void startMoving(float dangerY)
    {
        field->setDropMode(true);
        field->setDangerousLinePosY(dangerY);
        field->setIsStartDrop(true);
    }
    /// The lowest plain bubble's centre in the view's coordinates.
    float centreY(int column, int row) const
    {
        return field->convertNodeToParentSpace(field->getBubblePos(column, row)).y;
    }
};
} // namespace

TEST_F(MovingField, SpeedIsFramesPerDiameter)
{
    build(blackRoof());
    struct Case {
        int speed;
        float frames, step;
    };
    const Case cases[] = {{0, 48, 1.2121212f}, {-5, 48, 1.2121212f}, {24, 24, 640.0f / (24 * 11)}, {1, 1, 640.0f / 11}};
    for (const Case& c : cases) {
        field->setMoveSpeed(c.speed);
        EXPECT_FLOAT_EQ(field->getDescentSpeed(), c.frames) << c.speed;
        EXPECT_FLOAT_EQ(field->getFallStep(), c.step) << c.speed;
    }
}

TEST_F(MovingField, SinksEachFrameUntilAPlainBubbleReachesTheLine)
{
    build({{5, 0, 1, NORMAL}, {5, 1, 2, NORMAL}, {5, 2, 3, NORMAL}});
    startMoving(0);
    field->setMoveSpeed(2);
    const float before = field->getPositionY();
    steps(1);
    EXPECT_FLOAT_EQ(field->getPositionY(), before - field->getFallStep());
    for (int i = 0; i < 24 * 60 && !field->getIsOver(); ++i) steps(1);
    ASSERT_TRUE(field->getIsOver());
    EXPECT_FALSE(field->getIsStartDrop());
    EXPECT_LT(centreY(5, 2) - 29, 15.0f);
    const float stopped = field->getPositionY();
    steps(10);
    EXPECT_EQ(field->getPositionY(), stopped);
}

TEST_F(MovingField, AFieldOfSpecialsOnlyIsPulledDownToThreeRowsAndNeverEnds)
{
    std::vector<GraphData> specials;
    for (int r = 0; r < 6; ++r) specials.push_back({4, r, 0, Bubble::bubble_lineblast});
    build(specials);
    startMoving(200);
    steps(24 * 10);
    EXPECT_FALSE(field->getIsOver());
    EXPECT_FLOAT_EQ(field->getPositionY(), FieldStage::fieldRect().getMaxY() + 3 * LH);
}

TEST_F(MovingField, OverWhenABubbleBottomComesWithinFifteenPointsOfTheLine)
{
    struct Case {
        float centreAboveLine;
        bool over;
    };
    // The bubble's bottom is its centre less 29: 44 above the line leaves its bottom 15 above.
    const Case cases[] = {{44.01f, false}, {43.9f, true}, {120, false}, {0, true}};
    for (const Case& c : cases) {
        build({{5, 0, 1, NORMAL}, {5, 1, 2, NORMAL}, {5, 2, 3, NORMAL}, {5, 3, 4, NORMAL}, {5, 4, 0, NORMAL},
               {5, 5, 1, NORMAL}, {5, 6, 2, NORMAL}});
        // Seven rows keep the field from being pulled down; the line goes where the next sink puts the bubble.
        const float next = centreY(5, 6) - 1.2121212f;
        startMoving(next - c.centreAboveLine);
        steps(1);
        EXPECT_EQ(field->getIsOver(), c.over) << c.centreAboveLine;
        field->setDropMode(false);
    }
}

TEST_F(MovingField, DangerLineSwitchesOnlyWhenTheDangerChanges)
{
    FieldStage::loadContent();
    build({{5, 0, 1, NORMAL}, {5, 1, 2, NORMAL}, {5, 2, 3, NORMAL}, {5, 3, 4, NORMAL}, {5, 4, 0, NORMAL},
           {5, 5, 1, NORMAL}, {5, 6, 2, NORMAL}});
    engine::Armature* line = engine::Armature::create("weixianxian");
    ASSERT_NE(line, nullptr);
    stage.view->addChild(line);
    line->getAnimation()->play("anquan_2", -1, 1);
    field->setDangerousLineAnim(line);
    // The danger zone begins 131 points above the line: start 140 above, so a few frames bring the danger.
    startMoving(centreY(5, 6) - 29 - 140);
    steps(1);
    EXPECT_FALSE(field->isDangerShown());
    int switches = 0;
    std::string shown = line->getAnimation()->getCurrentMovementID();
    for (int i = 0; i < 24 && !field->getIsOver(); ++i) {
        steps(1);
        if (line->getAnimation()->getCurrentMovementID() != shown) {
            ++switches;
            shown = line->getAnimation()->getCurrentMovementID();
        }
    }
    EXPECT_TRUE(field->isDangerShown());
    EXPECT_EQ(shown, "weixian");
    EXPECT_EQ(switches, 1);
    // Lifted clear again, it shows safe once.
    field->setPositionY(field->getPositionY() + 200);
    steps(2);
    EXPECT_FALSE(field->isDangerShown());
    EXPECT_EQ(line->getAnimation()->getCurrentMovementID(), "anquan_2");
}

TEST_F(MovingField, OnlyAShotThatBurstsRisesTheField)
{
    std::vector<GraphData> bubbles = blackRoof();
    for (int c = 0; c < 10; ++c) bubbles.push_back({c, 1, -1, Bubble::bubble_black});
    for (int r = 2; r < 7; ++r) bubbles.push_back({0, r, -1, Bubble::bubble_black});
    bubbles.push_back({5, 2, 1, NORMAL});
    bubbles.push_back({6, 2, 1, NORMAL});
    build(bubbles);
    startMoving(-1000);
    field->setIsStartDrop(false);
    float y = field->getPositionY();
    ASSERT_TRUE(shoot(NORMAL, 3, aimAt(8, 2)));
    steps(12);
    EXPECT_FLOAT_EQ(field->getPositionY(), y);
    ASSERT_TRUE(shoot(NORMAL, 1, aimAt(5, 3)));
    steps(12);
    EXPECT_NEAR(field->getPositionY(), y + 35, 1e-3);
}
