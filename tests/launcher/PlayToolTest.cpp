// lumifrax-tool play: its arguments are checked, and the same arguments print the same bytes.
#include <gtest/gtest.h>

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "services/JsonText.h"
#include "support/ToolRunner.h"

namespace {
std::string levelFile() { return engine::FileUtils::getInstance()->fullPathForFilename("levels/levels.json"); }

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

} // namespace

TEST(PlayTool, TheSameArgumentsPrintTheSameBytes)
{
    for (const std::string bot : {"careful", "random"}) {
        const std::string args = "play " + levelFile() + " 3 --seed 7 --bot " + bot + " --props 1,1,1";
        const test_support::ToolRun a = test_support::runLumifraxTool(args);
        const test_support::ToolRun b = test_support::runLumifraxTool(args);
        EXPECT_EQ(a.exitCode, b.exitCode) << bot;
        const std::vector<Json::Value> lines = linesOf(a.out);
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
    for (const Case& c : {Case{"play", 2}, Case{"play " + file, 2}, Case{"play " + file + " x", 2},
                          Case{"play " + file + " 1 --bot lucky", 2}, Case{"play " + file + " 1 --seed", 2},
                          Case{"play " + file + " 1 --props 1,2", 2}, Case{"play " + file + " 1 --props 1,-1,0", 2},
                          Case{"play " + file + " 1 --character 3", 2}, Case{"play /no/such/levels.json 1", 1}}) {
        const test_support::ToolRun run = test_support::runLumifraxTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}
