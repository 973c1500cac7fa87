// The special bubbles every shot's resolution meets: clouds, blackholes, frobbles and animal groups.
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using Entry = GameBase::ShotReport::Entry;
using engine::Vec2;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;
const Vec2 UP(0, 1);

// Black stones on rows 0 and 1: a roof two rows deep that never matches.
std::vector<GraphData> deepRoof(std::initializer_list<GraphData> more)
{
    std::vector<GraphData> all = blackRoof();
    // Odd rows hold ten cells, columns 0 to 9, one fewer than even rows.
    for (int c = 0; c < 10; ++c) all.push_back({c, 1, -1, Bubble::bubble_black});
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Counts the cells that hold a bubble of whatever type. An empty cell is a null entry, so a bubble
// leaving the grid lowers the count by one.
int bubblesOnGrid(const GameBase* field)
{
    int n = 0;
    for (const auto& row : field->getRows())
        for (const Bubble* b : row) n += b != nullptr;
    return n;
}

class ObstacleBubbles : public FieldTest {};
} // namespace

// Straight up, the shot comes to rest at (5, 2), where it touches (4, 1) and (5, 1). Touching the
// cloud is enough; its colour 3 and the shot's colour 2 do not match.
TEST_F(ObstacleBubbles, ACloudBesideTheLandingTurnsIntoItsColour)
{
    std::vector<GraphData> bubbles = blackRoof();
    // The third number is the colour the cloud carries while still a cloud, and the one it must
    // show afterwards.
    bubbles.push_back({4, 1, 3, Bubble::bubble_cloud});
    bubbles.push_back({5, 1, -1, Bubble::bubble_black});
    build(bubbles);
    ASSERT_TRUE(shoot(NORMAL, 2, UP));
    Bubble* cloud = field->getGridBubble(4, 1);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getType(), Bubble::bubble_normal);
    EXPECT_EQ(cloud->getColor(), 3);
    // No other bubble here has colour 3, so the count of 1 can come from the former cloud alone.
    EXPECT_EQ(field->getColorCounts()[3], 1);
    EXPECT_TRUE(played(30));
}

// The blackhole keeps its counter in the colour field: -3 goes to -2, then -1, and the third shot
// makes it vanish.
TEST_F(ObstacleBubbles, ABlackholeSwallowsShotsUntilFullThenCollapsesAlone)
{
    build(deepRoof({{5, 2, -3, Bubble::bubble_blackhole}}));
    const int before = bubblesOnGrid(field);
    for (int counter : {-2, -1}) {
        ASSERT_TRUE(shoot(NORMAL, 2, UP));
        const GameBase::ShotReport& r = field->getShotReport();
        EXPECT_FALSE(r.rested) << "swallowed";
        EXPECT_EQ(r.hitColumn, 5);
        EXPECT_EQ(r.hitRow, 2);
        ASSERT_NE(field->getGridBubble(5, 2), nullptr);
        EXPECT_EQ(field->getGridBubble(5, 2)->getColor(), counter);
        // A swallowed shot never gets a cell of its own, so the total stays as it was.
        EXPECT_EQ(bubblesOnGrid(field), before);
        EXPECT_TRUE(played(27));
        // One in each pass, so the recorded calls must start afresh with every shot.
        EXPECT_EQ(callsOf(Scoring::Call::shoot_lost).size(), 1u);
    }
    ASSERT_TRUE(shoot(NORMAL, 2, UP));
    EXPECT_TRUE(played(28));
    EXPECT_EQ(field->getGridBubble(5, 2), nullptr);
    // Just the blackhole has gone. Its collapse is listed neither as a burst nor as a fall, and no
    // neighbour goes with it.
    EXPECT_EQ(bubblesOnGrid(field), before - 1);
    EXPECT_TRUE(field->getShotReport().burst.empty());
    EXPECT_TRUE(field->getShotReport().fall.empty());
}

TEST_F(ObstacleBubbles, ASwallowedShotEntersTheBlackholeFromWhereItTouchedIt)
{
    build(deepRoof({{5, 2, -3, Bubble::bubble_blackhole}}));
    Bubble* blackhole = field->getGridBubble(5, 2);
    Bubble* shot = Bubble::create(Bubble::bubble_normal, 2);
    // Holds a reference so that the shot can still be read after it leaves the field.
    engine::RefPtr<Bubble> keep(shot);
    ASSERT_TRUE(field->shoot_bubble(shot, aimAt(5, 2)));
    // Goes one step at a time to stop on the step where the shot changes parent, before it moves
    // on inside the blackhole. The limit of 240 steps ends the loop if that never happens.
    for (int i = 0; i < 24 * 10 && shot->getParent() == field; ++i) steps(1);
    ASSERT_NE(shot->getParent(), field) << "never swallowed";
    // Straight at the centre: the contact lies on the line of flight, unlike the centre of the cell below.
    const Vec2 contact = field->getShotReport().track.back();
    // Points from the blackhole's centre to the contact. With the contact straight below, centre
    // minus contact gives (0, 1) and the minus sign turns it into (0, -1).
    const Vec2 side = -(blackhole->getPosition() - contact).getNormalized();
    // The position is now relative to the new parent, so normalizing it gives a direction from
    // that parent's origin. The distance is left out of the comparison.
    const Vec2 placed = shot->getPosition().getNormalized();
    EXPECT_NEAR(placed.x, side.x, 1e-4f);
    EXPECT_NEAR(placed.y, side.y, 1e-4f);
}

TEST_F(ObstacleBubbles, ARainbowFillsABlackholeAtOnce)
{
    build(deepRoof({{5, 2, -3, Bubble::bubble_blackhole}}));
    ASSERT_TRUE(shoot(Bubble::bubble_rainbow, -1, UP));
    // One rainbow does what takes three plain shots from the same counter of -3.
    EXPECT_EQ(field->getGridBubble(5, 2), nullptr);
    // A rainbow is never counted as a lost shot.
    EXPECT_TRUE(callsOf(Scoring::Call::shoot_lost).empty());
}

TEST_F(ObstacleBubbles, AFrobbleSpitsThreeBubblesOnEveryThirdShot)
{
    std::vector<GraphData> bubbles = blackRoof();
    bubbles.push_back({5, 1, -3, Bubble::bubble_frobble});
    build(bubbles);
    Bubble* frobble = field->getGridBubble(5, 1);
    ASSERT_NE(frobble, nullptr);
    // The shots take colours 0, 1 and 2, so no three alike can burst and upset the count.
    int colour = 0;
    for (int counter : {-2, -1}) {
        ASSERT_TRUE(shoot(NORMAL, colour++, UP));
        EXPECT_EQ(frobble->getColor(), counter);
    }
    const int before = bubblesOnGrid(field);
    ASSERT_TRUE(shoot(NORMAL, colour, UP));
    EXPECT_EQ(frobble->getColor(), -3);
    // One for the shot that landed and three for the bubbles spat out. The counter is back at -3,
    // ready for another three shots.
    EXPECT_EQ(bubblesOnGrid(field), before + 1 + 3);
}

// The pink shot lands at (5, 2) and bursts with (4, 1) and (5, 1). That takes away what held the
// animal at (4, 2), so it falls and counts for the task.
TEST_F(ObstacleBubbles, AnAnimalIsFreedWhenItsCellLosesItsHold)
{
    // Groups and the mode belong to the level, so a plain list of bubbles would not do here.
    LevelData level = levelOf({});
    level.graph = {{5, 0, -1, Bubble::bubble_black}, {4, 1, 2, NORMAL}, {5, 1, 2, NORMAL}, {4, 2, 1, Bubble::bubble_save}};
    level.groups = {{4, 2, BubbleGroup::group_circle}};
    level.mode = "save";
    build(level);
    Bubble* save = field->getGridBubble(4, 2);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(save->getGroup(), nullptr);
    EXPECT_FALSE(save->isVisible());
    ASSERT_TRUE(shoot(NORMAL, 2, UP));
    EXPECT_EQ(field->getShotReport().fall, (std::vector<Entry>{{4, 2, Bubble::bubble_save, 1}}));
    EXPECT_EQ(field->getTaskDone(), 1);
    // The group's sound, and with the task's one unit done the field finishes.
    steps(2);
    EXPECT_TRUE(played(38));
    EXPECT_EQ(field->getState(), GameBase::map_state_finish);
}
