/*
 * Checks the data of one level: its default values, the choice of bubble colours and the copy. A
 * colour index is wrapped over the colours in use and then looked up in the palette, while -1 asks
 * for a random one. A colour count outside 1 to 5 falls back to the whole palette, so a damaged
 * level still yields a usable colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "InGame/LevelData.h"

TEST(LevelData, Defaults)
{
    LevelData level;
    EXPECT_EQ(level.starLevel[0], 100);
    EXPECT_EQ(level.starLevel[1], 200);
    EXPECT_EQ(level.starLevel[2], 0);
    EXPECT_EQ(level.queue, 0);
    EXPECT_EQ(level.randomColors, 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(level.palette[k], k);
    EXPECT_EQ(level.mode, "classic");
    EXPECT_FALSE(level.moving);
    EXPECT_EQ(level.pivotColumn, 6);
    EXPECT_EQ(level.pivotRow, 5);
    EXPECT_TRUE(level.graph.empty());
    EXPECT_EQ(level.rewardList, nullptr);
}

TEST(LevelData, ColourIndexWrapsOverTheColoursInUse)
{
    LevelData level;
    const int palette[5] = {3, 4, 0, 1, 2};
    std::copy(palette, palette + 5, level.palette);
    EXPECT_EQ(level.getColor(7), 0); // 7 mod 5 = entry 2
    level.randomColors = 3;
    EXPECT_EQ(level.getColor(7), 4); // 7 mod 3 = entry 1
    EXPECT_EQ(level.getColor(0), 3);
}

TEST(LevelData, RandomPicksStayAmongTheColoursInUse)
{
    srand48(5);
    LevelData level;
    level.randomColors = 2;
    std::set<int> seen;
    // 400 picks from two colours: missing one of them is practically ruled out, so the set must
    // hold exactly both.
    for (int k = 0; k < 200; ++k) {
        seen.insert(level.getColor(-1));
        seen.insert(level.getRandomColor());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST(LevelData, ColourCountsOutsideThePaletteUseItWhole)
{
    LevelData level;
    for (int count : {0, -3, 6, 1000}) {
        level.randomColors = count;
        EXPECT_EQ(level.usedColors(), 5);
        // With all five in use 7 wraps to entry 2; a count of 0 taken as it stands would mean a
        // division by zero.
        EXPECT_EQ(level.getColor(7), 2);
        int c = level.getRandomColor();
        EXPECT_TRUE(c >= 0 && c < 5);
    }
}

// The fields checked in Defaults get other values here, so one that the copy forgot would show its
// default.
TEST(LevelData, CopyCarriesEveryField)
{
    LevelData level;
    level.starLevel[2] = 900;
    level.queue = 31;
    level.randomColors = 4;
    level.palette[0] = 4;
    level.goal = 7;
    level.mode = "save";
    level.moving = true;
    level.graph = {{1, 2, 3, 1}, {4, 5, -1, 6}};
    level.groups = {{2, 2, 1}};
    level.pivotColumn = 9;
    level.pivotRow = 8;
    // The pointer is compared and not read through: the copy refers to the same reward list
    // instead of making its own.
    level.rewardList = reinterpret_cast<const std::vector<Reward>*>(&level); // any identity will do
    level.missionIndex = 2;
    level.stageIndex = 13;
    level.moveSpeed = 40;
    std::unique_ptr<LevelData> copy = level.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->starLevel[2], 900);
    EXPECT_EQ(copy->queue, 31);
    EXPECT_EQ(copy->randomColors, 4);
    EXPECT_EQ(copy->palette[0], 4);
    EXPECT_EQ(copy->goal, 7);
    EXPECT_EQ(copy->mode, "save");
    EXPECT_TRUE(copy->moving);
    EXPECT_EQ(copy->graph, level.graph);
    EXPECT_EQ(copy->groups, level.groups);
    EXPECT_EQ(copy->pivotColumn, 9);
    EXPECT_EQ(copy->pivotRow, 8);
    EXPECT_EQ(copy->rewardList, level.rewardList);
    EXPECT_EQ(copy->missionIndex, 2);
    EXPECT_EQ(copy->stageIndex, 13);
    EXPECT_EQ(copy->moveSpeed, 40);
}
