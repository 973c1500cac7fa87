// The five pet skills where a pet-skill bubble lands: their reaches by level and what they spare.
#include <cstdlib>

#include "InGame/BubblePetSkill.h"
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using Entry = GameBase::ShotReport::Entry;
using engine::Vec2;

namespace {
constexpr int BLACK = Bubble::bubble_black;
const Vec2 UP(0, 1);

// Rows 0 to rows - 1 of black stones, which never match: a straight shot up rests at (5, rows) when rows is even.
std::vector<GraphData> stones(int rows)
{
    std::vector<GraphData> all;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 11 - r % 2; ++c) all.push_back({c, r, -1, BLACK});
    return all;
}

// Steps between two cells of the field (odd rows shifted right).
int cellDistance(int c1, int r1, int c2, int r2)
{
    auto cube = [](int c, int r) { return std::array<int, 2>{c - (r - (r & 1)) / 2, r}; };
    auto a = cube(c1, r1), b = cube(c2, r2);
    int dx = a[0] - b[0], dz = a[1] - b[1];
    return std::max({std::abs(dx), std::abs(dz), std::abs(dx + dz)});
}

class PetSkills : public FieldTest {
protected:
    bool fireSkill(int skill, int level) { return fire(BubblePetSkill::create(skill, level, 1), UP); }
    std::vector<Entry> blastedCells() const { return sorted(field->getShotReport().burst); }
};
} // namespace

TEST_F(PetSkills, TheBurstsReachTheirRingsByLevel)
{
    // The rings are walked outwards through what is still on the grid, so beyond the second ring a walk may end
    // early where an earlier one took its way: the farthest ring is reached, never passed.
    struct Case {
        int skill, level, rings;
        bool whole;
    };
    for (const Case& c : {Case{1, 1, 2, true}, Case{1, 2, 3, false}, Case{1, 3, 4, false}, Case{2, 1, 1, true},
                          Case{2, 2, 1, true}, Case{2, 3, 2, true}}) {
        build(stones(8));
        ASSERT_TRUE(fireSkill(c.skill, c.level));
        ASSERT_EQ(field->getShotReport().column, 5);
        ASSERT_EQ(field->getShotReport().row, 8);
        std::vector<Entry> inReach;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 11 - r % 2; ++col)
                if (cellDistance(col, r, 5, 8) <= c.rings) inReach.push_back({col, r, BLACK, -1});
        std::sort(inReach.begin(), inReach.end());
        const std::vector<Entry> blasted = blastedCells();
        int farthest = 0;
        for (const Entry& e : blasted) {
            farthest = std::max(farthest, cellDistance(e[0], e[1], 5, 8));
            EXPECT_TRUE(std::binary_search(inReach.begin(), inReach.end(), e)) << e[0] << "," << e[1];
        }
        EXPECT_EQ(farthest, c.rings) << "skill " << c.skill << " level " << c.level;
        if (c.whole) {
            EXPECT_EQ(blasted, inReach) << "skill " << c.skill << " level " << c.level;
        }
        EXPECT_EQ(field->getShotReport().triggered, (std::vector<Entry>{{5, 8, Bubble::bubble_petskill, -1}}));
    }
}

TEST_F(PetSkills, TheLaserPassesTheMonkeyAndReachesByLevel)
{
    struct Case {
        int level;
        int highestRow; // the laser's last row, counted up from the landing row 8
    };
    for (const Case& c : {Case{1, 5}, Case{2, 3}, Case{3, 1}}) {
        std::vector<GraphData> bubbles = stones(8);
        bubbles.push_back({5, 6, -1, Bubble::bubble_pivot});
        build(bubbles);
        Bubble* monkey = field->getGridBubble(5, 6);
        ASSERT_TRUE(fireSkill(3, c.level));
        EXPECT_EQ(field->getGridBubble(5, 6), monkey) << "level " << c.level;
        // Straight up: column 5 of even rows, columns 4 and 5 of odd rows.
        std::vector<Entry> expected;
        for (int r = c.highestRow; r < 8; ++r) {
            if (r % 2) expected.push_back({4, r, BLACK, -1});
            if (r != 6) expected.push_back({5, r, BLACK, -1});
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(blastedCells(), expected) << "level " << c.level;
    }
}

TEST_F(PetSkills, TheBouncingBombBlastsAroundATargetOutsideTheGrid)
{
    // Landing on row 2, three rows up is above the roof: nothing there, but the roof cells beside it go.
    build(stones(2));
    ASSERT_TRUE(fireSkill(4, 1));
    ASSERT_EQ(field->getShotReport().row, 2);
    std::vector<Entry> burst = blastedCells();
    ASSERT_EQ(burst.size(), 2u);
    for (const Entry& e : burst) EXPECT_EQ(e[1], 0);
    EXPECT_EQ(std::abs(burst[0][0] - burst[1][0]), 1);
}

TEST_F(PetSkills, TheBouncingBombBlastsItsTargetAndItsNeighbours)
{
    build(stones(8));
    ASSERT_TRUE(fireSkill(4, 1));
    // Three row heights above (5, 8), on the line x = 0: a cell of row 5, with its six neighbours.
    std::vector<Entry> burst = blastedCells();
    ASSERT_EQ(burst.size(), 7u);
    int rowFive = 0;
    for (const Entry& e : burst) rowFive += e[1] == 5;
    EXPECT_EQ(rowFive, 3);
}

TEST_F(PetSkills, LightningInARowOfItsOwnTakesTheRowsAbove)
{
    struct Case {
        bool company; // another bubble in the landing row
        int level;
        std::vector<int> rows;
    };
    for (const Case& c : {Case{false, 1, {3}}, Case{true, 1, {4}}, Case{false, 2, {2, 3}}, Case{false, 3, {1, 2, 3}}}) {
        std::vector<GraphData> bubbles = stones(4);
        if (c.company) bubbles.push_back({0, 4, 2, Bubble::bubble_normal});
        build(bubbles);
        ASSERT_TRUE(fireSkill(5, c.level));
        ASSERT_EQ(field->getShotReport().row, 4);
        std::vector<int> rows;
        for (const Entry& e : blastedCells())
            if (std::find(rows.begin(), rows.end(), e[1]) == rows.end()) rows.push_back(e[1]);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows) << "level " << c.level << (c.company ? " with company" : "");
        for (int r : c.rows)
            for (int col = 0; col < 11 - r % 2; ++col) EXPECT_EQ(field->getGridBubble(col, r), nullptr);
    }
}

TEST_F(PetSkills, ASkillBubbleNeverMatchesAndIsNeverAMiss)
{
    // Two reds beside the landing cell and an unknown skill: nothing bursts, and no lost shot is reported.
    build(std::vector<GraphData>{{4, 0, 3, Bubble::bubble_normal}, {5, 0, 3, Bubble::bubble_normal}});
    ASSERT_TRUE(fireSkill(9, 1));
    EXPECT_TRUE(field->getShotReport().burst.empty());
    EXPECT_NE(field->getGridBubble(4, 0), nullptr);
    EXPECT_TRUE(callsOf(Scoring::Call::shoot_lost).empty());
}
