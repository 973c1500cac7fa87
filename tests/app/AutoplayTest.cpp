// The headless autoplay as the soak runs use it: stages played from their start through the real scene, the
// result left in the save of the writable folder.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "support/ToolRunner.h"

namespace {
using test_support::ScratchFolder;

test_support::ToolRun autoplay(const std::string& target, const std::string& folder)
{
    return test_support::runLumifrax("--headless --seed 1 --autoplay " + target + " --writable-dir '" + folder + "'");
}

Json::Value parse(const std::string& text)
{
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &v, &errors);
    return v;
}
} // namespace

TEST(Autoplay, TwoStagesPlayedLeaveTheirProgressInTheSave)
{
    ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    for (const char* target : {"1:1", "1:2"}) {
        test_support::ToolRun run = autoplay(target, folder.path);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const std::string stage = std::string(target).substr(2);
        const size_t line = run.out.find("autoplay: map 1 stage " + stage + " won 1 stars ");
        EXPECT_NE(line, std::string::npos) << run.out;
        // The result dialog was left for the world map before the program ended.
        EXPECT_NE(run.out.find("====screen MapsLayer", line), std::string::npos) << run.out;
    }
    test_support::ToolRun settings = test_support::runLumifraxTool("settings '" + folder.path + "'");
    ASSERT_EQ(settings.exitCode, 0);
    const Json::Value save = parse(settings.out);
    // Two first wins: each gave its power back.
    EXPECT_EQ(save["KEY1002"].asInt(), 5);
    const Json::Value firstMap = parse(save["KEY5003"].asString())["dat"][0];
    ASSERT_TRUE(firstMap.isArray());
    for (int i : {0, 1}) {
        EXPECT_GE(firstMap[i]["st"].asInt(), 1) << i;
        EXPECT_GT(firstMap[i]["sc"].asInt(), 0) << i;
    }
    EXPECT_TRUE(firstMap[2]["ul"].asBool());
    EXPECT_EQ(firstMap[2]["st"].asInt(), 0);
    EXPECT_FALSE(firstMap[3]["ul"].asBool());
}

TEST(Autoplay, ALockedStageOrABadTargetStartsNothing)
{
    ScratchFolder folder;
    test_support::ToolRun locked = autoplay("1:5", folder.path);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_NE(locked.out.find("autoplay: stage 1:5 is locked"), std::string::npos) << locked.out;
    for (const char* bad : {"1", "1:x", "0:1", "1:1:1", "every"})
        EXPECT_EQ(autoplay(bad, folder.path).exitCode, 2) << bad;
}

// The random bot loses the first stage with seed 3; with --continue it pays the failure dialog's price once and
// plays the thirty shots on (through the pet skill tutorial that comes up once the pet is charged) to a win.
TEST(Autoplay, ALostStageContinuedOncePaysItsDiamondsAndPlaysOn)
{
    struct Case {
        const char* flags;
        int exitCode;
        bool continued, won;
        int diamonds;
    } cases[] = {
        {"", 1, false, false, 10},
        {"--continue", 0, true, true, 0},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        test_support::ToolRun run = test_support::runLumifrax("--headless --seed 3 --bot random --autoplay 1:1 " +
                                                               std::string(c.flags) + " --writable-dir '" + folder.path + "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.flags << run.out;
        const size_t lost = run.out.find("autoplay: map 1 stage 1 won 0 ");
        EXPECT_NE(lost, std::string::npos) << run.out;
        const size_t continued = run.out.find("autoplay: stage 1:1 lost, continuing");
        EXPECT_EQ(continued != std::string::npos, c.continued) << c.flags;
        EXPECT_EQ(run.out.find("autoplay: map 1 stage 1 won 1 stars ") != std::string::npos, c.won) << c.flags << run.out;
        const Json::Value save = parse(test_support::runLumifraxTool("settings '" + folder.path + "'").out);
        // A purse never touched is not written: the default 10.
        EXPECT_EQ(save["KEY1001"].isNull() ? 10 : save["KEY1001"].asInt(), c.diamonds) << c.flags;
        EXPECT_EQ(parse(save["KEY5003"].asString())["dat"][0][0]["st"].asInt() > 0, c.won) << c.flags;
    }
}
