// The field's grid bookkeeping, states and events, scroll, task sweep, voices and tutorial queries.
#include <string>

#include "InGame/GameModeClassic.h"
#include "field/FieldTestSupport.h"
#include "state/GameSettings.h"

using namespace fieldtest;
using engine::Vec2;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;
constexpr float LH = Bubble::LINE_HEIGHT;

// The observer is a free function and can't reach the fixture, so it finds the list of lines
// through this pointer. While it is null, lines are dropped.
std::vector<std::string>* logLines = nullptr;
void collectLine(const std::string& line)
{
    if (logLines) logLines->push_back(line);
}

class FieldEngine : public FieldTest {
protected:
    // The observer goes first, so that what the field logs while it is torn down no longer reaches
    // a list about to be destroyed.
    void TearDown() override
    {
        engine::Log::setObserver(nullptr);
        logLines = nullptr;
        FieldTest::TearDown();
    }
    // Call this before build when the lines of the start matter, because the field logs them while
    // it is being built.
    void watchLog()
    {
        logLines = &lines;
        engine::Log::setObserver(collectLine);
    }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    /// rows x 11 plain bubbles of one colour, a different colour on the last row.
    static std::vector<GraphData> block(int rows, int colour, int lastColour)
    {
        // Odd rows get 10 bubbles, not 11, as they hold one cell fewer: two rows make 21.
        std::vector<GraphData> out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 11 - r % 2; ++c) out.push_back({c, r, r == rows - 1 ? lastColour : colour, NORMAL});
        return out;
    }

    std::vector<std::string> lines;
};
} // namespace

TEST_F(FieldEngine, PlacesALevelOnItsCellsWithTheirCountsAndOrders)
{
    build(std::vector<GraphData>{{0, 0, 1, NORMAL}, {10, 0, 1, NORMAL}, {3, 1, 2, Bubble::bubble_cloud},
                                 {4, 1, -1, Bubble::bubble_black}, {5, 1, 3, Bubble::bubble_save},
                                 {6, 1, -1, Bubble::bubble_pivot}, {10, 1, 4, NORMAL}, {-1, 2, 4, NORMAL}});
    EXPECT_EQ(field->getLineWidthValue(), 11);
    EXPECT_EQ(field->getShots(), 30);
    // The index is the colour. Two plain bubbles count for 1 and the cloud for 2; the save's 3 is
    // left out, and both bubbles of colour 4 were refused their cells.
    EXPECT_EQ(field->getColorCounts(), (std::array<int, 5>{0, 2, 1, 0, 0}));
    // Column 10 of an odd row and negative cells are not placed, and leave nothing behind on the field.
    EXPECT_EQ(field->getGridBubble(10, 1), nullptr);
    int bubbles = 0;
    for (engine::Node* child : field->getChildren())
        if (dynamic_cast<Bubble*>(child)) ++bubbles;
    EXPECT_EQ(bubbles, 6);
    Bubble* left = field->getGridBubble(0, 0);
    ASSERT_NE(left, nullptr);
    // The field's origin is the middle of its top edge. Column 0 lies five diameters to the left
    // of it, which is 10 radii, and the first row's centres are one radius down.
    EXPECT_FLOAT_EQ(left->getPositionX(), -10 * Bubble::BUBBLE_RADIO);
    EXPECT_FLOAT_EQ(left->getPositionY(), -Bubble::BUBBLE_RADIO);
    // Plain and black bubbles share the lowest order, clouds are drawn above them and the pivot
    // above the clouds.
    EXPECT_EQ(left->getLocalZOrder(), 1);
    EXPECT_EQ(field->getGridBubble(6, 1)->getLocalZOrder(), 3);
    EXPECT_EQ(field->getGridBubble(3, 1)->getLocalZOrder(), 2);
    EXPECT_EQ(field->getGridBubble(4, 1)->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(field->getMap()->getCellPosition(3, 1).x, field->getGridBubble(3, 1)->getPositionX());
    EXPECT_EQ(field->getMap()->getCell(5, 1), field->getGridBubble(5, 1));
}

TEST_F(FieldEngine, ALaterBubbleInACellReplacesTheEarlierOne)
{
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}, {5, 0, 3, NORMAL}});
    EXPECT_EQ(field->getGridBubble(5, 0)->getColor(), 3);
    // The replaced bubble has to give back its count, or colour 1 would still seem to be on the
    // grid.
    EXPECT_EQ(field->getColorCounts(), (std::array<int, 5>{0, 0, 0, 1, 0}));
}

TEST_F(FieldEngine, TheGridRefusesCellsItCannotHold)
{
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
    Bubble* onTop = Bubble::create(Bubble::bubble_normal, 2);
    field->addChild(onTop);
    // Setting a cell just writes it on the bubble; addToMap is what checks it against the grid, so
    // one bubble can try several cells in turn.
    onTop->setCell(5, 0);
    EXPECT_FALSE(field->addToMap(onTop)) << "an occupied cell";
    onTop->setCell(10, 1);
    EXPECT_FALSE(field->addToMap(onTop)) << "beyond an odd row";
    onTop->setCell(3, -1);
    EXPECT_FALSE(field->addToMap(onTop));
    // Past the rows a level may use: refused before the grid grows a row for it.
    for (int row : {LevelData::MAX_ROWS, 100000000}) {
        // Rows count from zero, so MAX_ROWS itself is the first row too far. The huge number would
        // cost a vast amount of memory if the grid grew before the check.
        onTop->setCell(3, row);
        EXPECT_FALSE(field->addToMap(onTop)) << row;
    }
    EXPECT_EQ(field->getRows().size(), 1u);
    // Taking off a bubble that is not on the grid changes nothing.
    onTop->setCell(5, 0);
    // The bubble names the cell of another one. Removal has to compare the bubble itself and not
    // just its cell, or it would take off the wrong one and lower its colour's count.
    field->removeFromMap(onTop);
    EXPECT_NE(field->getGridBubble(5, 0), nullptr);
    EXPECT_EQ(field->getColorCounts()[1], 1);
}

TEST_F(FieldEngine, GivesTheVipBonusShots)
{
    // A level starts with 30 shots, and each VIP level tested adds five: level 2 gives 30 + 10 =
    // 40. The level is set before the build because the shots are worked out there.
    for (auto [vip, shots] : {std::pair{1, 35}, std::pair{2, 40}, std::pair{3, 45}, std::pair{0, 30}}) {
        GameSettings::getInstance()->setVipLevel(vip);
        build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
        EXPECT_EQ(field->getShots(), shots) << "VIP " << vip;
    }
}

TEST_F(FieldEngine, ColourClearedFiresOnceForTheLastOfAColourButNotForSaves)
{
    build(std::vector<GraphData>{{4, 0, 2, NORMAL}, {5, 0, 2, NORMAL}, {6, 0, 1, Bubble::bubble_save}});
    std::vector<int> cleared;
    field->setColorClearedCallback([&](int colour) { cleared.push_back(colour); });
    // The save is the sole bubble of colour 1, yet taking it off reports nothing, since saves
    // aren't in the colour counts.
    field->removeFromMap(field->getGridBubble(6, 0));
    field->removeFromMap(field->getGridBubble(4, 0));
    EXPECT_TRUE(cleared.empty());
    // Two bubbles had colour 2; the count reaches zero with this one, and that is when the
    // callback runs.
    field->removeFromMap(field->getGridBubble(5, 0));
    EXPECT_EQ(cleared, std::vector<int>{2});
}

TEST_F(FieldEngine, StartsThroughItsStatesWithTheirLogLines)
{
    // The log is watched before the build, as the first state changes happen inside it.
    watchLog();
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
    EXPECT_TRUE(logged("GameBase::changeState( not_init -> starting )"));
    EXPECT_TRUE(logged("GameBase::handleEvent( event_map_scroll_start )"));
    EXPECT_TRUE(logged("GameBase::handleEvent( event_map_scroll_done )"));
    EXPECT_TRUE(logged("GameBase::changeState( starting -> ready )"));
    EXPECT_TRUE(field->isReady());
    std::vector<std::pair<GameBase::map_state, GameBase::map_state>> seen;
    // The callback gets the old state first and the new one second.
    field->setStateChangedCallback([&](GameBase::map_state a, GameBase::map_state b) { seen.push_back({a, b}); });
    ASSERT_TRUE(shoot(NORMAL, 2, Vec2(0, 1)));
    // The first two changes and the last are fixed; what may come between them is left open.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, GameBase::map_state_shooting);
    EXPECT_EQ(seen[1].second, GameBase::map_state_preparing);
    EXPECT_EQ(seen.back().second, GameBase::map_state_ready);
    EXPECT_TRUE(logged("GameBase::handleEvent( event_shoot_bubble_actived )"));
}

TEST_F(FieldEngine, EventsOnlyActInTheirStates)
{
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
    // Both of these belong to a shot in flight. With the field at rest they must leave the state
    // alone.
    field->handleEvent(GameBase::event_shoot_bubble_actived);
    field->handleEvent(GameBase::event_shoot_bubble_fly_out_map);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
    field->handleEvent(static_cast<GameBase::game_event>(13));
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
    field->handleEvent(GameBase::event_map_rotate_start);
    EXPECT_FALSE(field->isReady()) << "not while the wheel turns";
    field->handleEvent(GameBase::event_map_rotate_done);
    EXPECT_TRUE(field->isReady());
}

TEST_F(FieldEngine, RestsWithItsLowestRowNineRowsDown)
{
    build(block(9, 0, 0));
    EXPECT_FLOAT_EQ(field->getPositionY(), 926);
    build(block(12, 0, 0));
    // Twelve rows are three more than nine, so the field moves up by three row heights and its
    // lowest row comes to the same place on the screen.
    EXPECT_NEAR(field->getPositionY(), 926 + 3 * LH, 1e-3);
}

TEST_F(FieldEngine, ScrollsBackWhenItsLowestRowsEmpty)
{
    // 11 rows; the lowest two are pink, and a pink shot from below takes them (and itself) away.
    std::vector<GraphData> bubbles = block(10, 0, 2);
    // The block's last row, row 9, is already pink; this adds row 10 below it. With 11 rows the
    // field rests two row heights above 926.
    for (int c = 0; c < 11; ++c) bubbles.push_back({c, 10, 2, NORMAL});
    build(bubbles);
    EXPECT_NEAR(field->getPositionY(), 926 + 2 * LH, 1e-3);
    ASSERT_TRUE(shoot(NORMAL, 2, Vec2(0, 1)));
    // The shot lands in a new row under the pink ones, so three rows empty when the match bursts.
    ASSERT_EQ(field->getShotReport().row, 11);
    // Empty rows at the bottom are dropped from the list. Nine are left, which brings the field
    // back to its lowest resting height.
    EXPECT_EQ(field->getRows().size(), 9u);
    EXPECT_NEAR(field->getPositionY(), 926, 1e-3);
}

TEST_F(FieldEngine, TheTaskSweepsTheRoofAndEverythingFalls)
{
    watchLog();
    build(std::vector<GraphData>{{4, 0, 1, NORMAL}, {5, 0, 2, NORMAL}, {4, 1, 3, NORMAL}, {4, 2, 4, NORMAL}});
    field->onTaskComplete();
    EXPECT_TRUE(logged("GameBase::onTaskComplete"));
    EXPECT_EQ(field->getState(), GameBase::map_state_finish);
    const GameBase::ShotReport& r = field->getShotReport();
    // The two bubbles of row 0 are burst, and the two that hung from them fall.
    EXPECT_EQ(r.burst.size(), 2u);
    EXPECT_EQ(r.fall.size(), 2u);
    // The swept field may have no rows left or keep row 0 with empty cells; either will do.
    EXPECT_TRUE(field->getRows().empty() || field->getRows()[0][4] == nullptr);
    // Once finished, it is not swept again.
    lines.clear();
    field->onTaskComplete();
    EXPECT_FALSE(logged("GameBase::onTaskComplete"));
}

TEST_F(FieldEngine, VoicesHoldTheOtherEffectsForTwoSeconds)
{
    watchLog();
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
    // The character comes first and the style second, as the log line shows.
    field->playEffect(2, 1);
    EXPECT_TRUE(logged("================== charatar_id = 2  style_type = 1 ===================="));
    EXPECT_TRUE(played(62));
    EXPECT_TRUE(field->isVoicePlaying());
    // At 24 steps a second, two seconds are 48 steps: after 47 the voice still holds, and after 49
    // it has let go.
    steps(47);
    EXPECT_TRUE(field->isVoicePlaying());
    steps(2);
    EXPECT_FALSE(field->isVoicePlaying());
    // The big-burst voice takes a different take each time.
    int last = -1;
    // With three takes, a free pick would get through 20 rounds without a repeat about once in
    // 2,200 tries. The starting -1 matches no sound, so the first round can't fail on it.
    for (int i = 0; i < 20; ++i) {
        sounds.clear();
        field->playEffect(3, 3);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_NE(sounds[0], last);
        EXPECT_TRUE(sounds[0] >= 71 && sounds[0] <= 73);
        last = sounds[0];
    }
    // Another character is silent but still holds the effects.
    sounds.clear();
    field->playEffect(7, 2);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(field->isVoicePlaying());
}

TEST_F(FieldEngine, TheGameOverVoicePlaysOnlyWhenNoVoiceWasChosen)
{
    build(std::vector<GraphData>{{5, 0, 1, NORMAL}});
    field->setCharacterId(1);
    std::function<void()> fail = field->failCallBack();
    // The callback is run by hand here. It plays the voice for the character set above and records
    // the style it chose.
    fail();
    EXPECT_TRUE(played(82));
    EXPECT_EQ(field->getVoiceStyle(), GameBase::style_fail);
    sounds.clear();
    // The style recorded by the first run now counts as a chosen voice, so the second run stays
    // silent.
    fail();
    EXPECT_TRUE(sounds.empty());
}

TEST_F(FieldEngine, AnswersTheTutorialQueries)
{
    build(std::vector<GraphData>{{2, 0, 1, NORMAL}, {7, 0, 3, NORMAL}, {3, 1, 4, NORMAL}, {6, 1, 0, NORMAL}});
    int colour = -1, column = -1, row = -1;
    Vec2 point;
    // Colour 4 is that of (3, 1), the left one of the two bubbles in the lowest row.
    ASSERT_TRUE(field->getColor(colour));
    EXPECT_EQ(colour, 4);
    // The cell returned is the one beside the bubble, not its own: (4, 2) is the lower right
    // neighbour of (3, 1), as odd rows sit half a cell to the right.
    ASSERT_TRUE(field->getBesideBall(point, colour, column, row, false, 0));
    EXPECT_EQ(colour, 4);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 2);
    Bubble* b = field->getGridBubble(3, 1);
    // The point is the lower right corner of the bubble's box, half its width across and half its
    // height down from the centre.
    EXPECT_FLOAT_EQ(point.x, b->getPositionX() + b->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(point.y, b->getPositionY() - b->getContentSize().height / 2);
    // This time the answer comes from (7, 0), the right one of the two in row 0, and the cell is
    // its lower left neighbour.
    ASSERT_TRUE(field->getBesideBall(point, colour, column, row, true, 1));
    EXPECT_EQ(colour, 3);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 1);
    // The field has two rows, so the query finds nothing for 2 and says so by returning false.
    EXPECT_FALSE(field->getBesideBall(point, colour, column, row, true, 2));
    // The point is given in the field's own space and stored under its index in screen space. The
    // field's origin is at x 320 and rests at 926, to which the stage adds VIEW_Y.
    field->getPos(Vec2(0, 0), 1);
    EXPECT_FLOAT_EQ(field->getTutorialPoint(1).x, 320);
    EXPECT_FLOAT_EQ(field->getTutorialPoint(1).y, 926 + FieldStage::VIEW_Y);
}

TEST_F(FieldEngine, AimLinePointsStartAtTheLaunchPointAndStopAtTheFirstContact)
{
    build(std::vector<GraphData>{{4, 0, 1, NORMAL}, {5, 0, 1, NORMAL}});
    std::vector<Vec2> aim = field->get_aim_line(NORMAL, Vec2(0, 1));
    ASSERT_EQ(aim.size(), 2u);
    EXPECT_EQ(aim[0], Vec2::ZERO);
    // Aim points are measured from the launch point, so the bubble's position is taken out of the
    // field's space and the launch point subtracted before the two are compared.
    Vec2 contact = field->convertNodeToParentSpace(field->getBubblePos(5, 0)) - field->getLaunchPoint();
    // Straight up meets (5, 0). The line stops 1.25 radii below its centre, closer than the two
    // radii at which full circles would touch.
    EXPECT_NEAR(aim[1].y, contact.y - 1.25f * Bubble::BUBBLE_RADIO, 1e-3);
    // Bouncing off the right wall first.
    EXPECT_GE(field->get_aim_line(NORMAL, Vec2(1, 1)).size(), 3u);
}
