/*
 * Feeds level files, mostly as text built on the spot, to the loader and checks the LevelData that
 * comes back. A level is picked by its number, its members are read with tolerance for wrong
 * types, and its cells are then placed: a standard level is moved up towards row 0, a wheel is
 * shifted by a fixed offset. Damaged or missing content has to give a usable level, not a null
 * pointer. The shipped file is checked too, level by level, against the limits of the field.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "InGame/LevelLoader.h"
#include "engine/core/FileUtils.h"
#include "support/LogCapture.h"

namespace {
// A level file holding one level with the given members.
std::string oneLevel(const std::string& members) { return R"({"levels": [{"level": {)" + members + "}}]}"; }

// The mode tells this level from one that was read: a level without a mode member reads as empty
// text, while the untouched default says classic.
void expectDefault(const LevelData& level)
{
    EXPECT_EQ(level.queue, 0);
    EXPECT_EQ(level.mode, "classic");
    EXPECT_TRUE(level.graph.empty());
    EXPECT_TRUE(level.groups.empty());
    EXPECT_EQ(level.starLevel[0], 100);
    EXPECT_EQ(level.randomColors, 5);
    EXPECT_EQ(level.pivotColumn, 6);
    EXPECT_EQ(level.pivotRow, 5);
}
} // namespace

TEST(LevelLoaderPlacement, StandardRowsAreRenumberedFromTheTop)
{
    std::string graph;
    // Rows 3 to 9 with seven objects: the top row 3 is subtracted from all, so the bubbles land on
    // 0 to 6 and the group at row 5 on 2.
    for (int row = 3; row <= 9; ++row)
        graph += std::string(row > 3 ? "," : "") + R"({"x": "2", "y": ")" + std::to_string(row) + R"(", "color": "1"})";
    auto level = LevelLoader::fromText(
        oneLevel(R"("mode": "classic", "graph": [)" + graph + R"(], "groups": [{"x": "2", "y": "5", "type": "1"}])"),
        1);
    ASSERT_EQ(level->graph.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(level->graph[k].row, k);
    EXPECT_EQ(level->graph[0].column, 2);
    ASSERT_EQ(level->groups.size(), 1u);
    EXPECT_EQ(level->groups[0].row, 2);
    EXPECT_EQ(level->pivotColumn, 5);
    EXPECT_EQ(level->pivotRow, 0);
}

TEST(LevelLoaderPlacement, TheLiftNeverExceedsTheObjectCount)
{
    // Two objects at rows 5 and 6: the search for the top row starts at 2.
    auto level = LevelLoader::fromText(oneLevel(R"("graph": [{"x": "0", "y": "5"}, {"x": "1", "y": "6"}])"), 1);
    // The lift is the smallest of the object count and the rows, here min(2, 5, 6) = 2, so the top
    // bubble ends at row 3 and not at 0.
    ASSERT_EQ(level->graph.size(), 2u);
    EXPECT_EQ(level->graph[0].row, 3);
    EXPECT_EQ(level->graph[1].row, 4);
}

TEST(LevelLoaderPlacement, NoGraphKeepsTheGroupsWhereTheFileHasThem)
{
    // With no bubbles the search for the top row starts at 0, so nothing is lifted.
    auto level = LevelLoader::fromText(oneLevel(R"("mode": "save", "groups": [{"x": "3", "y": "4"}])"), 1);
    ASSERT_EQ(level->groups.size(), 1u);
    EXPECT_EQ(level->groups[0].column, 3);
    EXPECT_EQ(level->groups[0].row, 4);
}

TEST(LevelLoaderPlacement, WheelOffsetsAndGoal)
{
    // A wheel is shifted by 5 columns and 4 rows: (5,6) becomes (10,10), (-2,0) becomes (3,4) and
    // the group (1,1) becomes (6,5). The goal is 1 even though gaps says 7.
    auto level = LevelLoader::fromText(oneLevel(R"("mode": "wheel", "gaps": "7", "graphPivot": {"x": "5", "y": "6"},
                   "graph": [{"x": "5", "y": "6", "type": "4"}, {"x": "-2", "y": "0", "color": "3"}],
                   "groups": [{"x": "1", "y": "1", "type": "2"}])"),
                                       1);
    EXPECT_EQ(level->mode, "wheel");
    EXPECT_EQ(level->pivotColumn, 10);
    EXPECT_EQ(level->pivotRow, 10);
    EXPECT_EQ(level->goal, 1);
    ASSERT_EQ(level->graph.size(), 2u);
    EXPECT_EQ(level->graph[0], (GraphData{10, 10, -1, 4}));
    EXPECT_EQ(level->graph[1], (GraphData{3, 4, 3, 1}));
    ASSERT_EQ(level->groups.size(), 1u);
    EXPECT_EQ(level->groups[0], (GroupData{6, 5, 2}));
}

TEST(LevelLoaderValues, StarThresholdsNeedThreeElements)
{
    // Fewer than three elements leave the defaults in place, even for the two given; a fourth is
    // ignored. Fractions are dropped, so 1500.7 gives 1500, elements that are no number give 0,
    // and a value too large stops at INT_MAX.
    auto two = LevelLoader::fromText(oneLevel(R"("starlevel": [500, 900])"), 1);
    EXPECT_EQ(two->starLevel[0], 100);
    EXPECT_EQ(two->starLevel[1], 200);
    auto four = LevelLoader::fromText(oneLevel(R"("starlevel": [1500.7, 3000, 4500.2, 9])"), 1);
    EXPECT_EQ(four->starLevel[0], 1500);
    EXPECT_EQ(four->starLevel[1], 3000);
    EXPECT_EQ(four->starLevel[2], 4500);
    auto odd = LevelLoader::fromText(oneLevel(R"("starlevel": ["7", [1], 1e300])"), 1);
    EXPECT_EQ(odd->starLevel[0], 0);
    EXPECT_EQ(odd->starLevel[1], 0);
    EXPECT_EQ(odd->starLevel[2], INT_MAX);
}

TEST(LevelLoaderValues, NumbersAreTheLeadingDigitsOfStrings)
{
    struct Case {
        const char* json;
        int queue;
    };
    // Only text counts: a bare 30 reads as 0 where the string reads as 30. Leading blanks and a
    // sign are accepted, reading stops at the first other character, and a number too large stops
    // at INT_MAX.
    const Case cases[] = {
        {R"("30")", 30},
        {R"("12abc")", 12},
        {R"("  -4")", -4},
        {R"("abc")", 0},
        {R"(30)", 0},
        {R"([30])", 0},
        {R"({"n": "30"})", 0},
        {R"(true)", 0},
        {R"(null)", 0},
        {R"("")", 0},
        {R"("99999999999")", INT_MAX},
    };
    for (const Case& c : cases) {
        auto level = LevelLoader::fromText(oneLevel(std::string(R"("queue": )") + c.json), 1);
        EXPECT_EQ(level->queue, c.queue) << c.json;
    }
}

TEST(LevelLoaderValues, TheModeIsTextAndAnythingElseReadsEmpty)
{
    EXPECT_EQ(LevelLoader::fromText(oneLevel(R"("mode": "save")"), 1)->mode, "save");
    EXPECT_EQ(LevelLoader::fromText(oneLevel(R"("mode": true)"), 1)->mode, "true");
    EXPECT_EQ(LevelLoader::fromText(oneLevel(R"("mode": ["wheel"])"), 1)->mode, "");
    EXPECT_EQ(LevelLoader::fromText(oneLevel(R"("mode": {"wheel": 1})"), 1)->mode, "");
    EXPECT_EQ(LevelLoader::fromText(oneLevel(""), 1)->mode, "");
}

TEST(LevelLoaderValues, ColourIndexSevenWithFiveColoursIsEntryTwo)
{
    auto level =
        LevelLoader::fromText(oneLevel(R"("randomColors": "5", "graph": [{"x": "0", "y": "0", "color": "7"}])"), 1);
    ASSERT_EQ(level->graph.size(), 1u);
    EXPECT_EQ(level->graph[0].color, 2);
    EXPECT_EQ(level->graph[0].kind, 1);
}

TEST(LevelLoaderValues, ColourCountsOutsideOneToFiveTakeTheWholePalette)
{
    // The last count is a bare 3 and reads as 0, so it falls outside the range like the other two.
    // 8 mod 5 = 3 then shows five colours in use; with three it would be 2.
    for (const char* count : {R"("0")", R"("9")", R"(3)"}) {
        auto level = LevelLoader::fromText(
            oneLevel(std::string(R"("randomColors": )") + count + R"(, "graph": [{"x": "0", "y": "0", "color": "8"}])"),
            1);
        EXPECT_EQ(level->randomColors, 5) << count;
        EXPECT_EQ(level->graph[0].color, 3) << count;
    }
}

TEST(LevelLoaderValues, BubbleCodesBecomeKindsAndColours)
{
    struct Case {
        int code, kind, colour;
    };
    // "color" 6 with three colours in use selects palette entry 0.
    const Case cases[] = {{3, 3, 0},    {4, 4, -1},   {6, 6, -1}, {9, 9, 0}, {10, 10, -3}, {14, 14, -3},
                          {15, 15, -1}, {17, 17, -1}, {1, 1, 0},  {0, 1, 0}, {2, 1, 0},    {100, 1, 0}};
    for (const Case& c : cases) {
        auto level = LevelLoader::fromText(
            oneLevel(R"("randomColors": "3", "graph": [{"x": "1", "y": "0", "color": "6", "type": ")" +
                     std::to_string(c.code) + R"("}])"),
            1);
        ASSERT_EQ(level->graph.size(), 1u);
        EXPECT_EQ(level->graph[0].kind, c.kind) << c.code;
        EXPECT_EQ(level->graph[0].color, c.colour) << c.code;
    }
    srand48(9);
    for (int k = 0; k < 50; ++k) {
        // For code 8 either of the two colours in use is accepted, not just the entry 0 that 4 mod
        // 2 would select.
        auto level =
            LevelLoader::fromText(oneLevel(R"("randomColors": "2", "graph": [{"type": "8", "color": "4"}])"), 1);
        EXPECT_EQ(level->graph[0].kind, 1);
        EXPECT_TRUE(level->graph[0].color == 0 || level->graph[0].color == 1);
    }
}

TEST(LevelLoaderValues, GroupShapeCodes)
{
    auto level = LevelLoader::fromText(
        oneLevel(R"("groups": [{"type": "1"}, {"type": "2"}, {"type": "0"}, {"type": "7"}, {}])"), 1);
    // An unknown shape code, or a group without one, still makes a group, with shape 0.
    ASSERT_EQ(level->groups.size(), 5u);
    EXPECT_EQ(level->groups[0].shape, 1);
    EXPECT_EQ(level->groups[1].shape, 2);
    EXPECT_EQ(level->groups[2].shape, 0);
    EXPECT_EQ(level->groups[3].shape, 0);
    EXPECT_EQ(level->groups[4].shape, 0);
}

TEST(LevelLoaderFile, CommentsAreAllowedAndLevelsCountFromOne)
{
    std::string text = R"(// developer levels
        {"levels": [ /* first */ {"level": {"queue": "11"}},
                     {"level": {"queue": "22"}} ]})";
    EXPECT_EQ(LevelLoader::fromText(text, 1)->queue, 11);
    EXPECT_EQ(LevelLoader::fromText(text, 2)->queue, 22);
    expectDefault(*LevelLoader::fromText(text, 3));
    expectDefault(*LevelLoader::fromText(text, 0));
}

TEST(LevelLoaderFile, DamagedContentGivesTheDefaultLevel)
{
    const char* texts[] = {
        "",
        "{",
        R"({"levels": {"level": {"queue": "5"}}})",
        R"([{"level": {"queue": "5"}}])",
        R"({"levels": [7]})",
        R"({"levels": [{"level": [1, 2]}]})",
        R"({"levels": [{"level": {"graph": {"x": "1"}, "groups": 4, "graphPivot": [1]}}]})",
        R"({"levels": [{"level": {"mode": "wheel", "graph": [3, "x", [], null], "graphPivot": "5"}}]})",
    };
    for (const char* text : texts) {
        // The texts break at different depths: no document at all, a root or levels member of the
        // wrong type, a level that is no object, and wrong types inside a proper level.
        auto level = LevelLoader::fromText(text, 1);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->queue, 0) << text;
    }
    // Elements of the wrong type still place a bubble each, at the offsets.
    auto wheel = LevelLoader::fromText(texts[7], 1);
    EXPECT_EQ(wheel->graph.size(), 4u);
    // Members of a non-object read as 0, so the bubble sits at (0 + 5, 0 + 4) with palette entry 0
    // and kind 1.
    EXPECT_EQ(wheel->graph[0], (GraphData{5, 4, 0, 1}));
}

TEST(LevelLoaderFile, ExtremeCoordinatesSaturate)
{
    // The top row is INT_MIN, whose negation does not fit an int, so the lift is INT_MAX: INT_MIN
    // + INT_MAX = -1, and the row after it gives 0.
    auto level = LevelLoader::fromText(
        oneLevel(R"("graph": [{"x": "5", "y": "-2147483648"}, {"x": "-99999999999", "y": "-2147483647"}])"), 1);
    ASSERT_EQ(level->graph.size(), 2u);
    EXPECT_EQ(level->graph[0].row, -1); // the lift itself saturates at INT_MAX
    EXPECT_EQ(level->graph[1].row, 0);
    EXPECT_EQ(level->graph[1].column, INT_MIN);
}

TEST(LevelLoaderFile, CellsBeyondTheBoundsAreLeftOutWithOneLine)
{
    settings_test::LogCapture log;
    auto level = LevelLoader::fromText(
        oneLevel(R"("graph": [{"x": "3", "y": "0"}, {"x": "3", "y": "100000000"}, {"x": "1000", "y": "0"},)"
                 R"({"x": "999", "y": "999"}, {"x": "-99999999999", "y": "2"}],)"
                 R"("groups": [{"x": "1", "y": "5000"}, {"x": "-5", "y": "1"}])"),
        1);
    // Row and column 999 are still inside. Two of the five bubbles and one of the two groups lie
    // beyond, which makes the 3 cells of the log line.
    ASSERT_EQ(level->graph.size(), 3u);
    EXPECT_EQ(level->graph[1], (GraphData{999, 999, 0, 1}));
    EXPECT_EQ(level->graph[2].column, INT_MIN) << "negative cells stay, for the field to refuse";
    ASSERT_EQ(level->groups.size(), 1u);
    EXPECT_EQ(level->groups[0].column, -5);
    EXPECT_TRUE(log.has("LevelLoader: level 1: 3 cells beyond row 999 or column 999 left out"));
}

TEST(LevelLoaderFile, AMissingFileGivesTheDefaultLevel)
{
    expectDefault(*LevelLoader::load(1, "/nonexistent/levels.json"));
    expectDefault(*LevelLoader::load(1, "levels/no-such-file.json"));
}

TEST(LevelLoaderFile, ReadsAFileByPath)
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "test-levels.json";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        R"({"levels": [{"level": {"queue": "3"}}, {"level": {"queue": "4", "mode": "save"}}]})", path));
    auto level = LevelLoader::load(2, path);
    EXPECT_EQ(level->queue, 4);
    EXPECT_EQ(level->mode, "save");
}

TEST(LevelLoaderFile, EveryShippedLevelPlacesOnItsField)
{
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(LevelLoader::LEVEL_FILE);
    ASSERT_FALSE(text.empty());
    // The file is parsed here as well to learn how many levels it has: asking the loader for a
    // number past the end would give a default level, not an error.
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    int count = static_cast<int>(root["levels"].size());
    std::set<std::string> modes;
    for (int n = 1; n <= count; ++n) {
        auto level = LevelLoader::load(n);
        modes.insert(level->mode);
        EXPECT_GT(level->queue, 0) << n;
        EXPECT_FALSE(level->graph.empty()) << n;
        bool wheel = level->mode == "wheel";
        bool pivotFound = false;
        for (const GraphData& g : level->graph) {
            // A standard field has 11 columns in even rows and 10 in odd ones, a wheel has 21 in
            // every row.
            int width = wheel ? 21 : 11 - (g.row & 1);
            EXPECT_TRUE(g.row >= 0 && g.column >= 0 && g.column < width) << n << ": " << g.column << "," << g.row;
            // A wheel needs a bubble of kind 4 on its pivot cell; the flag gathers this over all
            // bubbles and is tested for wheels after the loop.
            pivotFound |= g.column == level->pivotColumn && g.row == level->pivotRow && g.kind == 4;
        }
        if (wheel) {
            EXPECT_TRUE(pivotFound) << n;
        }
        if (level->mode == "save") {
            EXPECT_FALSE(level->groups.empty()) << n;
        }
    }
    // Exact equality: a misspelt mode fails here, and so does a mode that no shipped level uses.
    EXPECT_EQ(modes, (std::set<std::string>{"classic", "save", "wheel"}));
}

TEST(LevelLoaderPlacement, AStandardLevelMayMoveAndAWheelNever)
{
    auto moving = LevelLoader::fromText(oneLevel(R"("mode": "save", "moving": "1", "moveSpeed": "96")"), 1);
    EXPECT_TRUE(moving->moving);
    EXPECT_EQ(moving->moveSpeed, 96);
    auto still = LevelLoader::fromText(oneLevel(R"("mode": "classic")"), 1);
    EXPECT_FALSE(still->moving);
    // The moving member is set just as in the first level, and the wheel mode overrides it.
    auto wheel = LevelLoader::fromText(oneLevel(R"("mode": "wheel", "moving": "1")"), 1);
    EXPECT_FALSE(wheel->moving);
}
