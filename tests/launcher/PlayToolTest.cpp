// lumifrax-tool play: a bot plays every developer level to a reported end within its shots, through the real
// game view; the same arguments print the same bytes; wrong arguments are refused.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "InGame/LevelLoader.h"
#include "engine/core/core.h"
#include "services/JsonText.h"
#include "support/ToolRunner.h"

namespace {
std::string levelFile() { return engine::FileUtils::getInstance()->fullPathForFilename("levels/levels.json"); }

// Turns the tool's output into one JSON value per line. A line that fails to parse is reported but
// still adds a value, so counts taken from the result keep matching the printed lines.
std::vector<Json::Value> linesOf(const std::string& out)
{
    std::vector<Json::Value> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Json::Value v;
        std::string error;
        EXPECT_TRUE(JsonText::parse(line, v, error)) << line;
        lines.push_back(v);
    }
    return lines;
}

Json::Value levelsOfFile()
{
    std::ifstream in(levelFile());
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value doc;
    std::string error;
    JsonText::parse(text, doc, error);
    return doc["levels"];
}
} // namespace

// One test per level, so they run side by side; levels the file does not have are skipped.
constexpr int LEVELS_COVERED = 20;

class PlayLevel : public testing::TestWithParam<int> {};

TEST_P(PlayLevel, EndsInAReportedResultWithinItsShots)
{
    const Json::Value levels = levelsOfFile();
    const int n = GetParam();
    // Levels count from 1, so n equal to the size is the last one there is; a file of 12 levels
    // skips 13 to 20.
    if (n > static_cast<int>(levels.size())) GTEST_SKIP() << "the level file has " << levels.size() << " levels";
    const int budget = LevelLoader::load(n, levelFile())->queue;
    ASSERT_GT(budget, 0);
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << n << " seed " << seed);
        const test_support::ToolRun run =
            test_support::runLumifraxTool("play " + levelFile() + " " + std::to_string(n) + " --seed " + std::to_string(seed));
        // Stops at a failed run, as there is no result to read, and shows just the last 400
        // characters; the size test keeps the unsigned subtraction from wrapping on shorter
        // output.
        ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 400 ? run.out.size() - 400 : 0);
        const std::vector<Json::Value> lines = linesOf(run.out);
        ASSERT_FALSE(lines.empty());
        const Json::Value& last = lines.back();
        const std::string result = last["result"].asString();
        EXPECT_TRUE(result == "won" || result == "lost") << result;
        // The last line is the summary, so 12 lines must report 11 shots.
        EXPECT_EQ(static_cast<int>(lines.size()) - 1, last["shots"].asInt()) << "one line per shot";
        int plain = 0;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i]["shot"].asInt(), static_cast<int>(i) + 1);
            EXPECT_GE(lines[i]["shotsLeft"].asInt(), 0);
            // Adds 1 for a bubble whose first number is 1 and 0 for the rest; just these are held
            // against the level's budget.
            plain += lines[i]["bubble"][0].asInt() == 1;
        }
        // Prop and skill bubbles come on top of the level's shots.
        EXPECT_LE(plain, budget);
        if (result == "won") {
            EXPECT_GE(last["task"][0].asInt(), last["task"][1].asInt());
        }
    }
}

// The end of Range is exclusive, hence the + 1: the levels run from 1 to 20.
INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayLevel, testing::Range(1, LEVELS_COVERED + 1));

TEST(PlayTool, TheLevelTestsCoverTheWholeFile)
{
    // A 21st level would be played by no test, because the range above ends at LEVELS_COVERED.
    EXPECT_LE(levelsOfFile().size(), static_cast<Json::ArrayIndex>(LEVELS_COVERED)) << "raise LEVELS_COVERED";
}

TEST(PlayTool, TheSameArgumentsPrintTheSameBytes)
{
    for (const std::string bot : {"careful", "random"}) {
        const std::string args = "play " + levelFile() + " 3 --seed 7 --bot " + bot + " --props 1,1,1";
        const test_support::ToolRun a = test_support::runLumifraxTool(args);
        const test_support::ToolRun b = test_support::runLumifraxTool(args);
        ASSERT_EQ(a.exitCode, 0) << bot;
        const std::vector<Json::Value> lines = linesOf(a.out);
        // At least one shot line and the summary: equal but empty outputs would prove nothing.
        ASSERT_GT(lines.size(), 1u) << bot;
        EXPECT_TRUE(lines.back().isMember("result"));
        EXPECT_TRUE(lines.front().isMember("direction"));
        EXPECT_EQ(a.out, b.out) << bot;
    }
    const test_support::ToolRun other = test_support::runLumifraxTool("play " + levelFile() + " 3 --seed 8");
    const test_support::ToolRun seven = test_support::runLumifraxTool("play " + levelFile() + " 3 --seed 7");
    EXPECT_NE(other.out, seven.out) << "the seed matters";
}

TEST(PlayTool, WrongArgumentsAndMissingFilesAreRefused)
{
    struct Case {
        std::string args;
        int exitCode;
    };
    const std::string file = levelFile();
    // Exit code 2 stands for arguments that are missing, incomplete or not accepted, 1 for a
    // well-formed call whose file is not there. Either way nothing may reach the output.
    for (const Case& c : {Case{"play", 2}, Case{"play " + file, 2}, Case{"play " + file + " x", 2},
                          Case{"play " + file + " 1 --bot lucky", 2}, Case{"play " + file + " 1 --seed", 2},
                          Case{"play " + file + " 1 --props 1,2", 2}, Case{"play " + file + " 1 --props 1,-1,0", 2},
                          Case{"play " + file + " 1 --character 3", 2}, Case{"play /no/such/levels.json 1", 1}}) {
        const test_support::ToolRun run = test_support::runLumifraxTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}
