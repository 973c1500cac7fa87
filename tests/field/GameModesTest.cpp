// The three game modes: the classic roof task with its stars, the save task, and the wheel's turning, keep
// rectangle, support from the pivot and freeing the monkey.
#include <cmath>

#include "InGame/GameModeClassic.h"
#include "InGame/GameModeWheel.h"
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using engine::Vec2;

namespace {
// Builds small levels for each game mode and checks the task numbers, the grid and the final state
// after shots or direct calls to the field. The mode is chosen by the level's mode text, and the
// casts in the fixture give access to what only one mode offers. Task progress is counted as soon
// as the grid changes, whereas stars and monkeys are counted by callbacks on arrival, so tests
// step more frames before checking them. Callbacks belong to one field and must be set again after
// each build.
constexpr int NORMAL = Bubble::bubble_normal;
constexpr int BLACK = Bubble::bubble_black;
constexpr float D = Bubble::BUBBLE_DIAMETER;

// Row 0 with the given columns held by black stones.
std::vector<GraphData> roofOf(std::initializer_list<int> columns)
{
    std::vector<GraphData> roof;
    for (int c : columns) roof.push_back({c, 0, -1, BLACK});
    return roof;
}

// Adds counters for arriving stars and monkeys and a builder for wheel levels. The test framework
// makes a new fixture for each test, so both counters start at zero. The casts give null when the
// field is of another mode.
class GameModes : public FieldTest {
protected:
    // Effects flown to the counter land on the scene; count what arrives.
    void watchCounter()
    {
        FieldStage::loadContent();
        field->setShowOnTopFunc([this](engine::Node* node, int order) { scene->addChild(node, order); });
        field->setStarCollectedCallback([this] { ++stars; });
        field->setMonkeyArrivedCallback([this] { ++monkeys; });
    }
    GameModeClassic* classic() const { return dynamic_cast<GameModeClassic*>(field); }
    GameModeWheel* wheel() const { return dynamic_cast<GameModeWheel*>(field); }

    // A wheel level: the monkey at (10, 10) and the given bubbles.
    void buildWheel(std::vector<GraphData> bubbles)
    {
        LevelData level = levelOf({});
        level.mode = "wheel";
        level.pivotColumn = 10;
        level.pivotRow = 10;
        level.graph = {{10, 10, -1, Bubble::bubble_pivot}};
        level.graph.insert(level.graph.end(), bubbles.begin(), bubbles.end());
        build(level);
        // Must follow the build, which replaces the field and with it the callbacks.
        watchCounter();
    }

    int stars = 0;
    int monkeys = 0;
};
} // namespace

TEST_F(GameModes, ClassicRoofTaskDependsOnTheEmptyRoofCells)
{
    // Done is 11 less the held columns. The last case sits on the boundary: with 5 held, 6 cells
    // are already empty, which would meet a target of 6 at once, so the target is 11.
    struct Case {
        std::initializer_list<int> held;
        int done, target;
    };
    // 4 empty roof cells need 2 more; 7 empty ones need all 11; a full roof needs 6.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, 4, 6},
        {{0, 1, 2, 3}, 7, 11},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 6},
        {{0, 1, 2, 3, 4}, 6, 11},
    };
    for (const Case& c : cases) {
        build(roofOf(c.held));
        EXPECT_EQ(field->getTaskDone(), c.done) << c.held.size() << " held";
        EXPECT_EQ(field->getTaskTarget(), c.target) << c.held.size() << " held";
        EXPECT_EQ(field->getLineWidthValue(), 11);
    }
}

TEST_F(GameModes, ClassicEmptiedRoofCellsFlyTheirStarsAndFinishTheTask)
{
    // Seven columns are held and 7 to 10 are empty, so the task starts at 4 of 6. The shot makes
    // three of colour 2 with the bubbles at columns 0 and 1, and emptying those two cells brings
    // it to 6.
    std::vector<GraphData> bubbles = roofOf({2, 3, 4, 5, 6});
    bubbles.push_back({0, 0, 2, NORMAL});
    bubbles.push_back({1, 0, 2, NORMAL});
    build(bubbles);
    watchCounter();
    ASSERT_EQ(field->getTaskDone(), 4);
    ASSERT_EQ(field->getTaskTarget(), 6);
    ASSERT_TRUE(shoot(NORMAL, 2, aimAt(0, 1)));
    EXPECT_EQ(field->getTaskDone(), 6);
    EXPECT_FALSE(classic()->getRoofFlag(0));
    EXPECT_FALSE(classic()->getRoofFlag(1));
    // The task is already complete, but the stars are still on their way; four seconds of frames
    // let them arrive and the game finish. Only the two cells emptied by the shot count as stars.
    steps(24 * 4);
    EXPECT_EQ(field->getState(), GameBase::map_state_finish);
    EXPECT_EQ(stars, 2);
}

TEST_F(GameModes, ClassicShotLandingInAnEmptiedRoofCellTakesTheUnitBack)
{
    build(roofOf({0, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(field->getTaskDone(), 4);
    // Column 9 touches none of the stones, which end at column 6, so the roof alone holds the
    // bubble. The flag turns true for an occupied cell and progress drops from 4 to 3.
    ASSERT_TRUE(shoot(NORMAL, 1, aimAt(9, 0)));
    ASSERT_NE(field->getGridBubble(9, 0), nullptr);
    EXPECT_TRUE(classic()->getRoofFlag(9));
    EXPECT_EQ(field->getTaskDone(), 3);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
}

TEST_F(GameModes, SaveTaskCountsTheGroups)
{
    // Three save bubbles hang from separate stones. The shot bursts the colour 2 pair that carries
    // the one at (4, 2), so that group alone is freed; the other two stay up and the game goes on
    // at 1 of 3.
    LevelData level = levelOf({{5, 0, -1, BLACK}, {4, 1, 2, NORMAL}, {5, 1, 2, NORMAL}, {4, 2, 1, Bubble::bubble_save},
                               {8, 0, -1, BLACK}, {8, 1, 1, Bubble::bubble_save}, {1, 0, -1, BLACK},
                               {1, 1, 1, Bubble::bubble_save}});
    level.mode = "save";
    level.groups = {{4, 2, BubbleGroup::group_circle}, {8, 1, BubbleGroup::group_circle},
                    {1, 1, BubbleGroup::group_circle}};
    build(level);
    EXPECT_EQ(field->getTaskTarget(), 3);
    EXPECT_EQ(field->getTaskDone(), 0);
    ASSERT_TRUE(shoot(NORMAL, 2, Vec2(0, 1)));
    steps(24);
    EXPECT_EQ(field->getTaskDone(), 1);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
}

TEST_F(GameModes, SaveWithoutGroupsIsDoneAtItsFirstReadyState)
{
    // With no groups the target is 0, which is met before any shot.
    LevelData level = levelOf({{5, 0, 2, NORMAL}});
    level.mode = "save";
    build(level);
    EXPECT_EQ(field->getTaskTarget(), 0);
    EXPECT_EQ(field->getState(), GameBase::map_state_finish);
}

TEST_F(GameModes, WheelStandsAroundItsPivot)
{
    buildWheel({{11, 10, 1, NORMAL}});
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(field->getLineWidthValue(), 21);
    // Unlike the classic field, odd rows are not one cell shorter. With 21 columns, the pivot's
    // column 10 is the middle one.
    EXPECT_EQ(field->getLineWidth(1), 21);
    ASSERT_NE(wheel()->getPivotBubble(), nullptr);
    EXPECT_EQ(field->getTaskTarget(), 1);
    // The monkey sits at the wheel's centre, 4.9 diameters under the top of the rectangle, in the keep rectangle.
    const Vec2 centre = stage.view->convertToWorldSpace(
        Vec2(FieldStage::fieldRect().getMidX(), FieldStage::fieldRect().getMaxY() - 4.9f * D));
    const Vec2 monkey = field->convertToWorldSpace(wheel()->getPivotBubble()->getPosition());
    EXPECT_NEAR(monkey.x, centre.x, 1e-3);
    EXPECT_NEAR(monkey.y, centre.y, 1e-3);
    const engine::Rect& keep = wheel()->getKeepRect();
    EXPECT_NEAR(keep.getMidX(), centre.x, 1e-3);
    // The rectangle is not centred on the monkey: it reaches 5 diameters below and, being 9 high,
    // 4 above.
    EXPECT_NEAR(keep.getMinY(), centre.y - 5 * D, 1e-3);
    EXPECT_NEAR(keep.size.height, 9 * D, 1e-3);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
}

TEST_F(GameModes, WheelThrowsOffOnlyWhatLiesOutsideTheKeepRectangle)
{
    // A row through the monkey reaching seven cells to each side: four diameters stay inside, six do not.
    std::vector<GraphData> row;
    for (int c = 3; c <= 17; ++c)
        if (c != 10) row.push_back({c, 10, c % 3, BLACK});
    // Building alone throws the outer bubbles off; no shot is needed. Columns 5 and 15, five
    // diameters out, are left unchecked between the two groups.
    buildWheel(row);
    for (int c : {6, 7, 8, 9, 11, 12, 13, 14}) EXPECT_NE(field->getGridBubble(c, 10), nullptr) << "column " << c;
    for (int c : {3, 4, 16, 17}) EXPECT_EQ(field->getGridBubble(c, 10), nullptr) << "column " << c;
}

TEST_F(GameModes, WheelDropsWhatHungOnlyFromARemovedBubble)
{
    buildWheel({{11, 10, -1, BLACK}, {12, 10, -1, BLACK}, {9, 10, -1, BLACK}});
    Bubble* link = field->getGridBubble(11, 10);
    ASSERT_NE(link, nullptr);
    // No shot is fired, so the support check is called by hand after the removal. Column 12
    // reached the pivot only through 11, while column 9 touches it directly.
    field->removeFromMap(link);
    field->checkMap();
    EXPECT_EQ(field->getGridBubble(12, 10), nullptr);
    EXPECT_NE(field->getGridBubble(9, 10), nullptr);
}

TEST_F(GameModes, WheelFreesTheMonkeyOnceItsNeighboursAreGone)
{
    buildWheel({{11, 10, -1, BLACK}});
    field->removeFromMap(field->getGridBubble(11, 10));
    // Stands in for the end of a shot. The pivot is released and counted at once; the arrival and
    // the finished state come within the following three seconds.
    field->prepare_map_for_shoot();
    EXPECT_EQ(wheel()->getPivotBubble(), nullptr);
    EXPECT_EQ(field->getTaskDone(), 1);
    steps(24 * 3);
    EXPECT_EQ(field->getState(), GameBase::map_state_finish);
    EXPECT_EQ(monkeys, 1);
}

TEST_F(GameModes, WheelTurnsByHowTangentiallyTheShotStrikes)
{
    buildWheel({{11, 10, -1, BLACK}, {12, 10, -1, BLACK}});
    Bubble* side = field->getGridBubble(12, 10);
    // Straight up past the right of the monkey: fully tangential, a turn of 60 degrees anticlockwise.
    field->onBubbleHit(side, side->getPosition(), Vec2(0, 1));
    // Two frames catch the turn while it is under way, when the field must not be ready for a
    // shot.
    steps(2);
    EXPECT_TRUE(field->isRotating());
    EXPECT_FALSE(field->isReady());
    steps(24 * 2);
    EXPECT_FALSE(field->isRotating());
    EXPECT_NEAR(field->getRotation(), -60, 1e-3);
    // The bubble turns by the opposite angle, -60 + 60 = 0, and so stays upright on the screen.
    EXPECT_NEAR(side->getRotation(), 60, 1e-3);
    // Aimed at the monkey it hardly turns.
    field->onBubbleHit(side, side->getPosition(), field->getBubblePos(10, 10) - side->getPosition());
    steps(24 * 2);
    EXPECT_NEAR(field->getRotation(), -60, 1e-3);
}
