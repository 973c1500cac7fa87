// The documented walkthrough: from a fresh save, taps alone take the program from launch through the home screen,
// the world map and the stage start into the first stage, win it, and leave the result for the map again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "services/JsonText.h"
#include "support/ToolRunner.h"

namespace {
const char* const SCRIPT = LUMIFRAX_SOURCE_DIR "/docs/screenshots/frontend-walkthrough-script.json";

/// The log's screen switches and level ends, in order.
std::vector<std::string> roadTaken(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("====screen ", 0) == 0 || line.rfind("====level ", 0) == 0) found.push_back(line);
    return found;
}

Json::Value parsed(const std::string& text)
{
    Json::Value value;
    std::string error;
    EXPECT_TRUE(JsonText::parse(text, value, error)) << error;
    return value;
}
} // namespace

TEST(Walkthrough, TapsFromAFreshSaveWinTheFirstStageAndEndOnTheMap)
{
    test_support::ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    test_support::ToolRun run = test_support::runLumifrax("--headless --seed 3 --frames 1470 --script '" +
                                                          std::string(SCRIPT) + "' --writable-dir '" + folder.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const std::vector<std::string> road = {"====screen LoadingLayer", "====screen HomeLayer", "====screen MapsLayer",
                                           "====screen InGameScene", "====level 1:1 won: 3 stars, score 23820",
                                           "====screen MapsLayer"};
    EXPECT_EQ(roadTaken(run.out), road)
        << run.out << "\nA change on the road calls for a new script: docs/front-end.md, \"The walkthrough\", says how.";

    test_support::ToolRun settings = test_support::runLumifraxTool("settings '" + folder.path + "'");
    ASSERT_EQ(settings.exitCode, 0);
    const Json::Value firstMap = parsed(parsed(settings.out)["KEY5003"].asString())["dat"][0];
    ASSERT_TRUE(firstMap.isArray());
    EXPECT_EQ(firstMap[0]["st"].asInt(), 3);
    EXPECT_EQ(firstMap[0]["sc"].asInt(), 23820);
    EXPECT_TRUE(firstMap[1]["ul"].asBool()) << "the second stage opened";
    EXPECT_EQ(firstMap[1]["st"].asInt(), 0);
    EXPECT_FALSE(firstMap[2]["ul"].asBool());
}
