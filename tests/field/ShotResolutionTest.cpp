// What one shot bursts, drops and triggers, and what it tells the bucket area.
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using Entry = GameBase::ShotReport::Entry;
using engine::Vec2;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;
// These values also index getColorCounts().
constexpr int PINK = 2, RED = 3, BLUE = 0;
const Vec2 UP(0, 1);

// Puts the given bubbles under a black roof, which holds them up and matches no colour.
std::vector<GraphData> withRoof(std::initializer_list<GraphData> more)
{
    std::vector<GraphData> all = blackRoof();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

class ShotResolution : public FieldTest {};
} // namespace

// The shot rests at (5, 2), touching (4, 1) and (5, 1). With both pink, the shot makes three and
// all go. With (4, 1) red there are two pinks, and both stay.
TEST_F(ShotResolution, ThreeOfAColourBurstTwoDoNot)
{
    build(withRoof({{4, 1, PINK, NORMAL}, {5, 1, PINK, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    ASSERT_TRUE(r.rested);
    EXPECT_EQ(r.column, 5);
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(sorted(r.burst), (std::vector<Entry>{{4, 1, NORMAL, PINK}, {5, 1, NORMAL, PINK}, {5, 2, NORMAL, PINK}}));
    EXPECT_EQ(field->getGridBubble(4, 1), nullptr);
    EXPECT_EQ(field->getGridBubble(5, 2), nullptr);
    // The count drops when the match is resolved, with no further steps needed.
    EXPECT_EQ(field->getColorCounts()[PINK], 0);

    // From here on the report is asked for again, because r was taken before this build.
    build(withRoof({{4, 1, RED, NORMAL}, {5, 1, PINK, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    EXPECT_TRUE(field->getShotReport().burst.empty());
    ASSERT_NE(field->getGridBubble(5, 2), nullptr);
    // The pink bubble already at (5, 1) and the shot now resting at (5, 2).
    EXPECT_EQ(field->getColorCounts()[PINK], 2);
}

// Black stones have no colour to match, so the rainbow finds no partner and its own cell is the
// whole burst.
TEST_F(ShotResolution, RainbowAloneBurstsByItself)
{
    build(withRoof({{4, 1, -1, Bubble::bubble_black}, {5, 1, -1, Bubble::bubble_black}}));
    ASSERT_TRUE(shoot(Bubble::bubble_rainbow, -1, UP));
    EXPECT_EQ(field->getShotReport().burst, (std::vector<Entry>{{5, 2, Bubble::bubble_rainbow, -1}}));
    EXPECT_TRUE(played(14));
    // A rainbow is never a lost shot, even with nothing but itself burst.
    EXPECT_TRUE(callsOf(Scoring::Call::shoot_lost).empty());
    EXPECT_EQ(callsOf(Scoring::Call::shoot_hit).size(), 1u);
}

// From (5, 2) the rainbow touches red at (4, 1) and blue at (5, 1). Each colour then spreads along
// its own run, to (3, 1) and (6, 1). Colours 1 and 4 at the ends touch just their neighbours in
// the row, not the rainbow, so they stay.
TEST_F(ShotResolution, RainbowBurstsEveryColourItTouches)
{
    build(withRoof({{2, 1, 1, NORMAL}, {3, 1, RED, NORMAL}, {4, 1, RED, NORMAL}, {5, 1, BLUE, NORMAL},
                    {6, 1, BLUE, NORMAL}, {7, 1, 4, NORMAL}}));
    ASSERT_TRUE(shoot(Bubble::bubble_rainbow, -1, UP));
    EXPECT_EQ(sorted(field->getShotReport().burst),
              (std::vector<Entry>{{3, 1, NORMAL, RED}, {4, 1, NORMAL, RED}, {5, 1, NORMAL, BLUE}, {5, 2, Bubble::bubble_rainbow, -1},
                                  {6, 1, NORMAL, BLUE}}));
    EXPECT_NE(field->getGridBubble(2, 1), nullptr);
    EXPECT_NE(field->getGridBubble(7, 1), nullptr);
}

// The blast needs no match, just a landing next to it. It is listed as triggered and not as burst,
// though its cell empties too. The pink shot in row 2 is outside the blasted row and does not
// burst.
TEST_F(ShotResolution, LineBlastBesideTheLandingTriggersWithoutAMatch)
{
    build(withRoof({{4, 1, -1, Bubble::bubble_lineblast}, {5, 1, RED, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    EXPECT_EQ(r.triggered, (std::vector<Entry>{{4, 1, Bubble::bubble_lineblast, -1}}));
    // No match, but the blast takes its row.
    EXPECT_EQ(sorted(r.burst), (std::vector<Entry>{{5, 1, NORMAL, RED}}));
    EXPECT_EQ(field->getGridBubble(4, 1), nullptr);
}

// The shot at (5, 2) bursts with (4, 1) and (5, 1), leaving the red bubble at (4, 2) with no path
// to the roof. Row 0 needs no neighbour to hold it.
TEST_F(ShotResolution, WhatHangsOnlyFromABurstFallsButTheRoofStays)
{
    // (4,2) hangs from (4,1) alone; (0,0) on the roof touches nothing at all.
    build(std::vector<GraphData>{{0, 0, 4, NORMAL}, {5, 0, -1, Bubble::bubble_black}, {4, 1, PINK, NORMAL},
                                 {5, 1, PINK, NORMAL}, {4, 2, RED, NORMAL}});
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    EXPECT_EQ(r.burst.size(), 3u);
    EXPECT_EQ(r.fall, (std::vector<Entry>{{4, 2, NORMAL, RED}}));
    EXPECT_NE(field->getGridBubble(0, 0), nullptr);
    EXPECT_NE(field->getGridBubble(5, 0), nullptr);
    // All the falls of a shot reach the scoring side in one call, each as column, row, type and
    // colour.
    auto drops = callsOf(Scoring::Call::drop_bubbles);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].bubbles, (std::vector<std::array<int, 4>>{{4, 2, NORMAL, RED}}));
}

// The pivot sits where a coloured bubble would fall: its neighbours (4, 1) and (5, 2) both burst.
// It must keep its cell and stay out of the fall list.
TEST_F(ShotResolution, APivotIsNeverClassified)
{
    build(std::vector<GraphData>{{5, 0, -1, Bubble::bubble_black}, {4, 1, PINK, NORMAL}, {5, 1, PINK, NORMAL},
                                 {4, 2, -1, Bubble::bubble_pivot}});
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    EXPECT_TRUE(field->getShotReport().fall.empty());
    ASSERT_NE(field->getGridBubble(4, 2), nullptr);
    EXPECT_EQ(field->getGridBubble(4, 2)->getType(), Bubble::bubble_pivot);
}

TEST_F(ShotResolution, SixBurstsPopEightFivePopFive)
{
    struct Case {
        int firstColumn;
        size_t bursts;
        int sound;
    };
    // Columns 2 to 6 are five bubbles, six with the shot, and play sound 2. Columns 3 to 6 are
    // four, five with the shot, and play sound 1.
    for (const Case& c : {Case{2, 6, 2}, Case{3, 5, 1}}) {
        std::vector<GraphData> bubbles = blackRoof();
        for (int column = c.firstColumn; column <= 6; ++column) bubbles.push_back({column, 1, PINK, NORMAL});
        build(bubbles);
        ASSERT_TRUE(shoot(NORMAL, PINK, UP));
        EXPECT_EQ(field->getShotReport().burst.size(), c.bursts);
        EXPECT_TRUE(played(c.sound)) << c.bursts << " bursts";
        // The sound of the other case must stay silent, so a shot plays one of the two and not
        // both.
        EXPECT_FALSE(played(c.sound == 1 ? 2 : 1)) << c.bursts << " bursts";
    }
}

// Pink against two reds makes no match, so the shot counts as lost and no hit is reported.
TEST_F(ShotResolution, AMissedPlainShotIsLost)
{
    build(withRoof({{4, 1, RED, NORMAL}, {5, 1, RED, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    EXPECT_FALSE(field->isScored());
    EXPECT_EQ(callsOf(Scoring::Call::shoot_lost).size(), 1u);
    EXPECT_TRUE(callsOf(Scoring::Call::shoot_hit).empty());
    // Each shot starts by clearing the exploded count.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Scoring::Call::set_exploded_num);
    EXPECT_EQ(calls.front().number, 0);
}

// Three pinks in row 1 and the shot make four bursts.
TEST_F(ShotResolution, AScoringShotReportsWhereItLandedAndHowManyBurst)
{
    build(withRoof({{4, 1, PINK, NORMAL}, {5, 1, PINK, NORMAL}, {6, 1, PINK, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    auto hits = callsOf(Scoring::Call::shoot_hit);
    ASSERT_EQ(hits.size(), 1u);
    // The landing cell (5, 2), in the view's coordinates.
    Vec2 cell = field->convertNodeToParentSpace(field->getBubblePos(5, 2));
    EXPECT_NEAR(hits[0].point.x, cell.x, 1e-3);
    EXPECT_NEAR(hits[0].point.y, cell.y, 1e-3);
    auto counts = callsOf(Scoring::Call::set_exploded_num);
    // The first call is the reset to 0 at the start of the shot, the second the result. For these
    // four bursts the number passed is 3.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1].number, 3);
    // Each burst bubble scores once, after its own delay.
    steps(48);
    EXPECT_EQ(callsOf(Scoring::Call::add_exploade_score).size(), 4u);
}

// The shot touches (4, 1) and (5, 1), and the match spreads from there. The test follows the right
// half of the row, columns 5 to 9.
TEST_F(ShotResolution, FartherBubblesOfAMatchBurstLater)
{
    std::vector<GraphData> bubbles = blackRoof();
    for (int column = 0; column < 10; ++column) bubbles.push_back({column, 1, PINK, NORMAL});
    build(bubbles);
    std::vector<engine::RefPtr<Bubble>> row;
    // The bubbles are taken before the shot, as their cells are empty once they burst. The
    // references keep them alive for reading their delays.
    for (int column = 5; column < 10; ++column) row.emplace_back(field->getGridBubble(column, 1));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    ASSERT_EQ(field->getShotReport().burst.size(), 11u);
    // (5,1) touches the shot; each step to the right is 0.1 s later, give or take 0.05 s.
    float previous = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        float delay = row[k]->getEffectDelay();
        // The first pass compares with 0, so (5, 1) itself must wait 0.05 to 0.15 s. Each column
        // adds as much again, which puts (9, 1) between 0.25 and 0.75 s.
        EXPECT_GE(delay - previous, 0.05f - 1e-5f) << "step " << k;
        EXPECT_LE(delay - previous, 0.15f + 1e-5f) << "step " << k;
        previous = delay;
    }
}

TEST_F(ShotResolution, TheFlightEndsAtTheContactAndTheShotLands)
{
    build(withRoof({{4, 1, RED, NORMAL}, {5, 1, RED, NORMAL}}));
    ASSERT_TRUE(shoot(NORMAL, PINK, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    // The start and the contact, with no turning point between them on a straight flight.
    ASSERT_EQ(r.track.size(), 2u);
    EXPECT_FLOAT_EQ(r.track.front().y, field->convertParentToNodeSpace(field->getLaunchPoint()).y);
    // Passing one radius beside (4,1), it touches at 1.25 radii: 0.75 radii below that bubble's centre.
    EXPECT_NEAR(r.track.back().y, field->getBubblePos(4, 1).y - 0.75f * Bubble::BUBBLE_RADIO, 1e-3);
    // The path runs midway between (4, 1) and (5, 1), so either may count as the one hit. The test
    // therefore checks the row and leaves the column open.
    EXPECT_GE(r.hitRow, 1);
    Bubble* shot = field->getGridBubble(5, 2);
    ASSERT_NE(shot, nullptr);
    // Once its landing shake is over it rests on its cell's centre.
    steps(6);
    EXPECT_NEAR(shot->getPositionX(), field->getBubblePos(5, 2).x, 1e-3);
    EXPECT_NEAR(shot->getPositionY(), field->getBubblePos(5, 2).y, 1e-3);
    EXPECT_EQ(shot->getParent(), field);
}

// A refusal has to happen before the field gives up its ready state. Otherwise it would wait for a
// flight that never began and take no further shot.
TEST_F(ShotResolution, ARefusedShotLeavesTheFieldReady)
{
    build(withRoof({}));
    EXPECT_FALSE(field->shoot_bubble(nullptr, UP));
    EXPECT_FALSE(shoot(NORMAL, PINK, Vec2::ZERO));
    EXPECT_TRUE(field->isReady());
    // Level: the path would bounce between the side walls for ever.
    for (Vec2 level : {Vec2(1, 0), Vec2(-1, 0), Vec2(1, 1e-6f)}) EXPECT_FALSE(shoot(NORMAL, PINK, level));
    EXPECT_TRUE(field->isReady());
    EXPECT_TRUE(shoot(NORMAL, PINK, UP)) << "the next shot flies";
}
