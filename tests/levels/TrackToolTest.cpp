/*
 * Runs the tool's track command as a user would and checks its exit code and the JSON it prints. A
 * test joins a level file, a level number, a direction and sometimes a fourth value into one
 * argument string; runTrack runs it and parses the output. Code 2 answers arguments that can't be
 * used, 1 a file that can't be read as levels, and 0 comes with a result, even an empty one.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "support/ToolRunner.h"

namespace {
struct TrackRun : test_support::ToolRun {
    Json::Value json;
};

TrackRun runTrack(const std::string& args)
{
    TrackRun run;
    // Assigns the base part alone: exit code and text come from the tool, while json stays null
    // until the parse below.
    static_cast<test_support::ToolRun&>(run) = test_support::runLumifraxTool("track " + args);
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // The parse result isn't checked here; tests of failing runs look at the exit code alone.
    reader->parse(run.out.data(), run.out.data() + run.out.size(), &run.json, &errors);
    return run;
}

std::string levelFile() { return engine::FileUtils::getInstance()->fullPathForFilename("levels/levels.json"); }
} // namespace

TEST(TrackTool, PrintsTheCellsAndAShotOfALevel)
{
    TrackRun run = runTrack(levelFile() + " 1 0 1");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json::Value& j = run.json;
    EXPECT_EQ(j["mode"].asString(), "classic");
    EXPECT_EQ(j["lineWidth"].asInt(), 11);
    EXPECT_GT(j["cells"].size(), 50u);
    EXPECT_EQ(j["refused"].size(), 0u);
    // Straight up from the launcher into the bottom of a six-row field.
    ASSERT_TRUE(j["track"]["hit"].isArray());
    // Rows count from 0, so the lowest of six is 5, and the shot comes to rest one row below it,
    // in 6.
    EXPECT_EQ(j["track"]["hit"][1].asInt(), 5);
    EXPECT_EQ(j["cell"][1].asInt(), 6);
    EXPECT_NEAR(j["field"]["launch"][1].asDouble(), 115.79, 0.01);
    // Two points make one straight segment: no wall was touched.
    EXPECT_EQ(j["path"].size(), 2u);
    EXPECT_TRUE(j["pathComplete"].asBool());
    EXPECT_EQ(j["aim"]["points"][0][0].asDouble(), 0.0);
    EXPECT_EQ(run.out.back(), '\n');
    // The first newline is also the last character, so there is no other.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1); // one line
}

TEST(TrackTool, WheelAndFireball)
{
    TrackRun wheel = runTrack(levelFile() + " 11 0.3 1");
    ASSERT_EQ(wheel.exitCode, 0);
    EXPECT_EQ(wheel.json["mode"].asString(), "wheel");
    EXPECT_EQ(wheel.json["lineWidth"].asInt(), 21);
    EXPECT_EQ(wheel.json["pivot"][0].asInt(), 10);

    TrackRun fireball = runTrack(levelFile() + " 1 1 0.2 101");
    ASSERT_EQ(fireball.exitCode, 0);
    EXPECT_EQ(fireball.json["path"].size(), 2u); // one segment, out through the first wall
    EXPECT_TRUE(fireball.json["cell"].isNull());
}

TEST(TrackTool, RowsNearTheIntegerLimitAreLeftOut)
{
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + "far-rows.json";
    engine::FileUtils::getInstance()->writeStringToFile(
        R"({"levels": [{"level": {"graph": [{"x": "1", "y": "0"}, {"x": "2", "y": "2147483646"}]}}]})", file);
    TrackRun run = runTrack(file + " 1 0 1");
    ASSERT_EQ(run.exitCode, 0);
    // The second row is one below the 32-bit maximum 2147483647, so adding 2 to it would overflow
    // an int. That cell alone is dropped: one of the two remains.
    EXPECT_EQ(run.json["cells"].size(), 1u);
}

TEST(TrackTool, ABoundedPathForAHorizontalShot)
{
    TrackRun run = runTrack(levelFile() + " 1 1 0");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.json["pathComplete"].asBool());
    // A level shot gains no height and would bounce between the walls forever. The path stops at
    // 1025 points, that is 1024 segments, and is marked incomplete.
    EXPECT_EQ(run.json["path"].size(), 1025u);
    EXPECT_TRUE(run.json["cell"].isNull());
}

TEST(TrackTool, ArgumentsAndFiles)
{
    EXPECT_EQ(runTrack("").exitCode, 2);
    EXPECT_EQ(runTrack(levelFile() + " one 0 1").exitCode, 2);
    EXPECT_EQ(runTrack(levelFile() + " 1 0 up").exitCode, 2);
    EXPECT_EQ(runTrack("/nonexistent/levels.json 1 0 1").exitCode, 1);
    // These look like numbers but don't fit: nan and inf aren't finite, 1e39 is above the float
    // maximum of about 3.4e38, and 99999999999 is too large for a 32-bit int.
    for (const char* direction : {" 1 nan 1", " 1 0 inf", " 1 1e39 1", " 1 0 1 99999999999"})
        EXPECT_EQ(runTrack(levelFile() + direction).exitCode, 2) << direction;
    // A folder, and a file that is no JSON, are reported, never thrown or taken for an empty level.
    EXPECT_EQ(runTrack("/tmp 1 0 1").exitCode, 1);
    const std::string garbage = engine::FileUtils::getInstance()->getWritablePath() + "not-a-level.json";
    engine::FileUtils::getInstance()->writeStringToFile("{\"levels\": [", garbage);
    EXPECT_EQ(runTrack(garbage + " 1 0 1").exitCode, 1);
    TrackRun beyond = runTrack(levelFile() + " 999 0 1");
    EXPECT_EQ(beyond.exitCode, 0);
    EXPECT_EQ(beyond.json["cells"].size(), 0u);
    EXPECT_EQ(beyond.json["track"]["row"].asInt(), 0); // an empty field: straight up to the roof
}

TEST(LumifraxTool, AnUnknownCommandIsNamedBeforeTheUsage)
{
    test_support::ToolRun run = test_support::runLumifraxToolWithErrors("trak");
    EXPECT_EQ(run.exitCode, 2);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(run.out.rfind("lumifrax-tool: unknown command trak\n", 0), 0u) << run.out;
}
