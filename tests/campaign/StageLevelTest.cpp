// A stage becomes a level: its mode, its numbers, the cell codes and the colour rotation; masked numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "campaign/CampaignTestSupport.h"
#include "state/StageRewards.h"
#include "state/StagesFile.h"

namespace {

// Builds stages from JSON through StagesFile::read, turns them into levels with toLevelData(), and
// checks the modes, numbers, positions, kinds and colours that come out; the last test covers the
// masked number type by itself. Most tests get their stage from stageFrom, which gives the caller
// ownership of one stage at a chosen mission and index. Some colours are random in each
// conversion, so tests check a range or a relation between cells, and those that count outcomes
// call srand48 first to make the draws repeatable.
std::unique_ptr<StageData> stageFrom(const Json::Value& object, int mission = 0, int index = 0)
{
    Json::Value list(Json::arrayValue);
    // A stage's index is its place in the list, so index 3 needs three empty objects in front of
    // the wanted one.
    for (int i = 0; i < index; ++i) list.append(Json::Value(Json::objectValue));
    list.append(object);
    std::vector<std::unique_ptr<StageData>> stages;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(StagesFile::read(campaign_test::compact(list), mission, stages));
    return std::move(stages.back());
}

TEST(StageLevel, TheStageFileFillsEveryField)
{
    const char* text = R"([{"goal": 7, "rc": 3, "uc": [10, 12], "moveSpeed": 40, "gt": 4, "bc": 33,
        "r0": 25, "r1": 50, "r2": 0, "r3": 0, "r4": 100, "s1": 1000, "s2": 2000, "s3": 3500,
        "animals": [{"x": 2, "y": 1, "type": 1}], "grids": [[{"t": 10}, null, {}], [{"t": 400}]]}])";
    std::vector<std::unique_ptr<StageData>> stages;
    ASSERT_TRUE(StagesFile::read(text, 2, stages));
    const StageData& s = *stages[0];
    EXPECT_EQ(s.goal, 7);
    EXPECT_EQ(s.requiredColours, 3);
    EXPECT_EQ(s.colourList, (std::vector<int>{10, 12}));
    EXPECT_EQ(s.moveSpeed, 40);
    EXPECT_EQ(s.gameType, 4);
    EXPECT_EQ(static_cast<int>(s.bubbleCount), 33);
    // The file gives ratios in percent: 50 reads as 0.5 and 100 as 1.
    EXPECT_FLOAT_EQ(s.ratios[1], 0.5f);
    EXPECT_FLOAT_EQ(s.ratios[4], 1.0f);
    EXPECT_EQ(static_cast<int>(s.starScores[2]), 3500);
    ASSERT_EQ(s.animals.size(), 1u);
    EXPECT_EQ(s.animals[0].type, 1);
    // A null cell and an object without a code both read as 0, and each row keeps its own length.
    EXPECT_EQ(s.grid, (std::vector<std::vector<int>>{{10, 0, 0}, {400}}));
    EXPECT_EQ(s.missionIndex, 2);
    EXPECT_FALSE(s.unlocked);
    EXPECT_EQ(static_cast<int>(s.stars), 0);

    // Missing members read as 0; wrong types too, without throwing.
    ASSERT_TRUE(StagesFile::read(R"([{"gt": "wheel", "bc": [1], "grids": [7, [{"t": "x"}]], "animals": 3}])", 0, stages));
    // read() appends to the vector it is given, so the new stage stands at 1, behind the one read
    // above.
    EXPECT_EQ(stages[1]->gameType, 0);
    EXPECT_EQ(static_cast<int>(stages[1]->bubbleCount), 0);
    // The row that is no array stays as an empty row, so the row after it keeps its number. A code
    // that is text reads as 0.
    EXPECT_EQ(stages[1]->grid, (std::vector<std::vector<int>>{{}, {0}}));
    // The top level has to be an array; an object or empty text makes read() return false.
    EXPECT_FALSE(StagesFile::read(R"({"gt": 1})", 0, stages));
    EXPECT_FALSE(StagesFile::read("", 0, stages));
}

TEST(StageLevel, RewardsGoToTheFirstTwoStagesOfTheFirstMission)
{
    // The JSON objects in this test are all empty, so only the mission and stage index can decide
    // the rewards.
    auto first = stageFrom(Json::Value(Json::objectValue), 0, 0);
    ASSERT_NE(first->rewardList, nullptr);
    ASSERT_EQ(first->rewardList->size(), 3u);
    EXPECT_EQ((*first->rewardList)[1].type, 3);
    EXPECT_FLOAT_EQ((*first->rewardList)[1].value, 0.7f);
    EXPECT_EQ((*first->rewardList)[2].icon, "props_fireball.png");
    auto second = stageFrom(Json::Value(Json::objectValue), 0, 1);
    ASSERT_NE(second->rewardList, nullptr);
    EXPECT_EQ((*second->rewardList)[0].icon, "diamond_50.png");
    EXPECT_EQ(stageFrom(Json::Value(Json::objectValue), 0, 2)->rewardList, nullptr);
    EXPECT_EQ(stageFrom(Json::Value(Json::objectValue), 1, 0)->rewardList, nullptr);
    // Pointers are compared: the level refers to the stage's own list, not to a copy with equal
    // contents.
    EXPECT_EQ(first->toLevelData()->rewardList, first->rewardList);
}

TEST(StageLevel, TheGameTypeChoosesModeAndMovement)
{
    struct Case {
        int gameType;
        const char* mode;
        bool moving;
    } cases[] = {{0, "classic", false}, {1, "save", false},  {2, "wheel", false},
                 {3, "classic", true},  {4, "save", true},   {9, "classic", false}};
    // Types 3 and 4 are the modes of 0 and 1 with movement added, and the unknown type 9 falls
    // back to a still classic level.
    for (const Case& c : cases) {
        Json::Value o = campaign_test::stageObject(c.gameType, 31, {{301}});
        o["moveSpeed"] = 55;
        o["goal"] = 4;
        auto level = stageFrom(o, 1, 3)->toLevelData();
        SCOPED_TRACE(c.gameType);
        EXPECT_EQ(level->mode, c.mode);
        EXPECT_EQ(level->moving, c.moving);
        // Each case's JSON holds a speed of 55, but a level that does not move reports 0.
        EXPECT_EQ(level->moveSpeed, c.moving ? 55 : 0);
        EXPECT_EQ(level->queue, 31);
        EXPECT_EQ(level->goal, 4);
        EXPECT_EQ(level->missionIndex, 1);
        EXPECT_EQ(level->stageIndex, 3);
        EXPECT_EQ(std::vector<int>(level->starLevel, level->starLevel + 3), (std::vector<int>{100, 200, 300}));
        EXPECT_EQ(level->randomColors, 5);
    }
}

TEST(StageLevel, CellsArePlacedByRowAndColumnAndTheWheelIsCentredOnItsMonkey)
{
    std::vector<std::vector<int>> grid = {{0, 12, 0}, {0, 0, 0}, {12, 301, 12}};
    Json::Value o = campaign_test::stageObject(0, 10, grid);
    o["animals"][0]["x"] = 3;
    o["animals"][0]["y"] = 4;
    o["animals"][0]["type"] = 2;
    auto classic = stageFrom(o)->toLevelData();
    // Zero cells are skipped and the others keep reading order, row by row: (1, 0), (0, 2), (1, 2)
    // and (2, 2) as column and row. graph[2] is therefore the cell with code 301.
    ASSERT_EQ(classic->graph.size(), 4u);
    EXPECT_EQ(classic->graph[0].column, 1);
    EXPECT_EQ(classic->graph[0].row, 0);
    EXPECT_EQ(classic->graph[3].column, 2);
    EXPECT_EQ(classic->graph[3].row, 2);
    EXPECT_EQ(classic->pivotColumn, 5);
    EXPECT_EQ(classic->pivotRow, 0);
    EXPECT_EQ(classic->groups, (std::vector<GroupData>{{3, 4, BubbleGroup::group_hexagon}}));

    o["gt"] = 2;
    auto wheel = stageFrom(o)->toLevelData();
    // The wheel moves the whole grid so that code 301 lands on column 6, row 8. It stood at (1,
    // 2), so each cell shifts by 5 columns and 6 rows, and the first cell goes from (1, 0) to (6,
    // 6).
    EXPECT_EQ(wheel->graph[0].column, 6);
    EXPECT_EQ(wheel->graph[0].row, 6);
    EXPECT_EQ(wheel->graph[2].kind, Bubble::bubble_pivot);
    EXPECT_EQ(wheel->pivotColumn, 6);
    EXPECT_EQ(wheel->pivotRow, 8);
}

TEST(StageLevel, EveryCellCodeHasItsKindAndColour)
{
    StageData stage;
    const int any = 99; // a random colour
    // A code outside the known ones, here 17, -5 and 705, becomes a normal bubble of random
    // colour. Card codes carry their colour in the last digit: 702 gives colour 2.
    struct Case {
        int code, kind, colour;
    } cases[] = {
        {10, Bubble::bubble_normal, 0},   {11, Bubble::bubble_normal, 1},   {12, Bubble::bubble_normal, 2},
        {13, Bubble::bubble_normal, 3},   {14, Bubble::bubble_normal, 4},   {15, Bubble::bubble_black, -1},
        {16, Bubble::bubble_normal, any}, {110, Bubble::bubble_cloud, 3},   {111, Bubble::bubble_cloud, 4},
        {112, Bubble::bubble_cloud, 0},   {113, Bubble::bubble_cloud, 1},   {114, Bubble::bubble_cloud, 2},
        {115, Bubble::bubble_cloud, -3},  {116, Bubble::bubble_cloud, any}, {300, Bubble::bubble_frobble, any},
        {301, Bubble::bubble_pivot, -1},  {302, Bubble::bubble_arcane, -1}, {303, Bubble::bubble_lineblast, -1},
        {304, Bubble::bubble_blackhole, any}, {400, Bubble::bubble_save, any}, {500, Bubble::bubble_save, any},
        {501, Bubble::bubble_save, any},  {600, Bubble::bubble_save, any},  {601, Bubble::bubble_save, any},
        {700, Bubble::bubble_card, 0},    {702, Bubble::bubble_card, 2},    {704, Bubble::bubble_card, 4},
        {17, Bubble::bubble_normal, any}, {-5, Bubble::bubble_normal, any}, {705, Bubble::bubble_normal, any},
    };
    stage.colourRotation = 2; // 12 is colour 2, so the plain codes read 0 to 4
    for (const Case& c : cases) {
        GraphData g;
        stage.convertBubble2Color(c.code, g);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(g.kind, c.kind);
        // 99 lies outside the colours 0 to 4, so it can mark a random colour without being
        // mistaken for a real one.
        if (c.colour == any) {
            EXPECT_GE(g.color, 0);
            EXPECT_LE(g.color, 4);
        } else {
            EXPECT_EQ(g.color, c.colour);
        }
    }
    // The plain codes turn with the rotation; the clouds do not.
    for (int a = 0; a < 5; ++a) {
        stage.colourRotation = a;
        GraphData g;
        for (int code = 10; code <= 14; ++code) {
            stage.convertBubble2Color(code, g);
            // Code 12 takes the rotation itself as its colour and its neighbours follow in a
            // circle. Rotation 0 with code 10 gives (0 - 2 + 5) % 5 = 3; without the added 5 the
            // remainder would be negative in C++.
            EXPECT_EQ(g.color, (a + code - 12 + 5) % 5) << "code " << code << " rotation " << a;
        }
        stage.convertBubble2Color(110, g);
        EXPECT_EQ(g.color, 3);
    }
}

TEST(StageLevel, EqualCodesShareAColourInOneConversionAndConversionsDiffer)
{
    std::vector<std::vector<int>> grid = {{10, 11, 12, 13, 14, 10}, {14, 13, 12, 11, 10}};
    auto stage = stageFrom(campaign_test::stageObject(0, 10, grid));
    std::set<std::vector<int>> seen;
    srand48(11);
    for (int round = 0; round < 40; ++round) {
        auto level = stage->toLevelData();
        std::map<int, int> colourOfCode;
        std::vector<int> colours;
        for (const GraphData& g : level->graph) {
            // The level keeps only the colour, so the code is looked up in the source grid by the
            // cell's row and column. This works because a classic level does not shift its cells.
            int code = grid[static_cast<size_t>(g.row)][static_cast<size_t>(g.column)];
            // The first cell with a code records its colour, and later cells with that code have
            // to match it.
            auto [it, fresh] = colourOfCode.emplace(code, g.color);
            EXPECT_EQ(it->second, g.color) << "code " << code;
            colours.push_back(g.color);
        }
        std::set<int> distinct;
        for (auto [code, colour] : colourOfCode) distinct.insert(colour);
        EXPECT_EQ(distinct.size(), 5u) << "five codes, five colours";
        seen.insert(colours);
    }
    // One rotation fixes all colours at once, so exactly five different colour lists are possible.
    // A sixth would mean the codes no longer turn together.
    EXPECT_EQ(seen.size(), 5u) << "each of the five rotations turns up";
}

TEST(StageLevel, RandomColoursTopTheListUpAndCoverAllFive)
{
    StageData stage;
    stage.colourList = {12};
    stage.requiredColours = 3;
    srand48(5);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) ++counts[stage.randomBubble()];
    // The list itself is topped up, from one code to three, and stops there however many draws
    // follow. The given code stays in front and no code is repeated.
    ASSERT_EQ(stage.colourList.size(), 3u);
    EXPECT_EQ(stage.colourList[0], 12);
    std::set<int> codes(stage.colourList.begin(), stage.colourList.end());
    EXPECT_EQ(codes.size(), 3u);
    for (int code : stage.colourList) {
        EXPECT_GE(code, 10);
        EXPECT_LE(code, 14);
    }
    // The draws spread over all five colours, not just the three in the list: 5000 / 5 = 1000
    // each. The standard deviation is about 28, so a margin of 150 leaves more than five of them.
    for (int c = 0; c < 5; ++c) EXPECT_NEAR(counts[c], 1000, 150) << "colour " << c;

    // An empty list, and below it a list with a code outside 10 to 14, must still give a colour in
    // range.
    StageData empty;
    for (int i = 0; i < 50; ++i) {
        int colour = empty.randomBubble();
        EXPECT_TRUE(colour >= 0 && colour <= 4);
    }
    StageData badCode;
    badCode.colourList = {99};
    for (int i = 0; i < 50; ++i) {
        int colour = badCode.randomBubble();
        EXPECT_TRUE(colour >= 0 && colour <= 4);
    }
}

TEST(MaskedValue, HoldsItsNumberWithoutKeepingItsBytes)
{
    srand48(3);
    int differing = 0;
    for (int i = 0; i < 8; ++i) {
        ValueWrapper<int> masked;
        EXPECT_EQ(static_cast<int>(masked), 0);
        masked = 0x12345678;
        EXPECT_EQ(static_cast<int>(masked), 0x12345678);
        int raw;
        // Reads the stored bytes directly behind the CEncrypt part, so this depends on the member
        // order of ValueWrapper: a member put between the two would make it read the wrong bytes.
        std::memcpy(&raw, reinterpret_cast<const unsigned char*>(&masked) + sizeof(CEncrypt), sizeof raw);
        differing += raw != 0x12345678;
        ValueWrapper<int> copy = masked;
        EXPECT_EQ(static_cast<int>(copy), 0x12345678);
        // Changing the original after the copy shows that each holds its own number.
        masked = -7;
        EXPECT_EQ(static_cast<int>(masked), -7);
        EXPECT_EQ(static_cast<int>(copy), 0x12345678);
    }
    EXPECT_GE(differing, 7) << "a mask of 0 is one draw in 256";
    ValueWrapper<float> ratio;
    ratio = 0.35f;
    EXPECT_FLOAT_EQ(ratio, 0.35f);

    CEncrypt mask;
    unsigned char bytes[] = {1, 2, 3, 250};
    // Both calls work in place on the same array, so decoding has to bring back exactly the bytes
    // that encoding changed.
    mask.Encode(bytes, 4);
    mask.Decode(bytes, 4);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{1, 2, 3, 250}));
}

} // namespace
