// lumifrax-tool stages check: broken map files and stages that break the field's rules fail the check by name.
#include <gtest/gtest.h>

#include <json/json.h>

#include "campaign/CampaignTestSupport.h"
#include "support/ToolRunner.h"

namespace {

// Runs the stages check of lumifrax-tool as a separate program on a folder of four made-up maps
// and examines the JSON report it prints. SetUp writes a full set of files that parse, a test may
// overwrite some of them, and check() then runs the tool and returns both the report and the exit
// code. The report lists problems with whole files under "files" and the findings for single
// stages under "stages".
class StagesCheckToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        maps = engine::FileUtils::getInstance()->getWritablePath() + "stages-check-maps/";
        // The tests share this path, so files overwritten by one test must be gone before the next
        // begins.
        engine::FileUtils::getInstance()->removeDirectory(maps);
        write("mapassets_version.json", R"({"version": 1})");
        // Only the first map holds stages, so that a check plays few games.
        for (const char* name : {"1", "2", "3", "4"}) {
            Json::Value stages(Json::arrayValue), buttons(Json::arrayValue);
            for (int i = 0; i < 20; ++i) {
                // The other maps get an empty stage list, which still parses but is reported as
                // not holding 20 stages.
                if (name[0] == '1') stages.append(campaign_test::stageObject(0, 30, {{12, 12, 13, 13, 14, 14}, {12, 13}}));
                // append returns a reference to the stored element, so the name goes into the list
                // and not into a temporary.
                buttons.append(Json::Value(Json::objectValue))["n"] = "stage_" + std::to_string(i + 1);
            }
            Json::Value info(Json::objectValue);
            info["version"] = 1;
            info["stageButtons"] = buttons;
            write(std::string(name) + "/stages.json", campaign_test::compact(stages));
            write(std::string(name) + "/mapinfo.json", campaign_test::compact(info));
        }
    }
    void write(const std::string& name, const std::string& text)
    {
        std::string path = maps + name;
        // Cuts the path at its last slash, so "1/stages.json" creates the folder for map 1 first.
        engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
        // A failed ASSERT here leaves only write(); the test that called it goes on.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
    }
    // Text passed as more replaces the default, so a caller that adds another option has to repeat
    // --seeds. The exit code comes back through the reference because the return value is the
    // report.
    Json::Value check(int& exitCode, const std::string& more = "--seeds 1")
    {
        test_support::ToolRun run = test_support::runLumifraxTool("stages check --json " + more + " --maps " + maps);
        exitCode = run.exitCode;
        Json::Value out;
        std::string error;
        std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        reader->parse(run.out.data(), run.out.data() + run.out.size(), &out, &error);
        return out;
    }
    std::string maps;
};

TEST_F(StagesCheckToolTest, BrokenFilesAndRulesFailTheCheckByName)
{
    // Each of the first four stages breaks one rule, and sixteen plain ones bring the list to the
    // required 20. Twelve cells in a row reach column 11, outside the field; the 400 has no
    // animal; the wheel has no 301; and the empty row leaves the third row hanging from nothing.
    Json::Value stages(Json::arrayValue);
    stages.append(campaign_test::stageObject(0, 30, {{12, 12, 13, 13, 14, 14, 12, 12, 13, 13, 14, 14}}));
    stages.append(campaign_test::stageObject(1, 30, {{12, 12, 13}, {400}}));
    stages.append(campaign_test::stageObject(2, 30, {{12, 12}}));
    stages.append(campaign_test::stageObject(0, 30, {{12, 12, 13}, {}, {13, 13}}));
    for (int i = 4; i < 20; ++i) stages.append(campaign_test::stageObject(0, 30, {{12, 13, 14}}));
    write("1/stages.json", campaign_test::compact(stages));
    // Cut off inside an object, so the file exists but cannot be parsed.
    write("3/stages.json", "[{\"gt\": 0,");
    int exitCode = 0;
    Json::Value out = check(exitCode);
    EXPECT_EQ(exitCode, 1);
    ASSERT_TRUE(out.isObject());
    EXPECT_FALSE(out["ok"].asBool());
    std::string files;
    for (const Json::Value& f : out["files"]) files += f.asString() + "\n";
    EXPECT_NE(files.find("3/stages.json does not parse"), std::string::npos) << files;
    EXPECT_NE(files.find("2/stages.json does not hold 20 stages"), std::string::npos) << files;
    const Json::Value& list = out["stages"];
    // Only map 1 contributes stages, so the index in this list is also the index in the array
    // written above.
    ASSERT_EQ(list.size(), 20u);
    // Joins a stage's problems into one text, so a search does not depend on their order and a
    // failure prints them all.
    auto problems = [&](int i) {
        std::string all;
        for (const Json::Value& p : list[i]["problems"]) all += p.asString() + "\n";
        return all;
    };
    EXPECT_NE(problems(0).find("cell (11, 0) lies outside the field"), std::string::npos) << problems(0);
    EXPECT_NE(problems(1).find("the save bubble at (0, 1) has no animal"), std::string::npos) << problems(1);
    EXPECT_NE(problems(2).find("a wheel needs one monkey"), std::string::npos) << problems(2);
    EXPECT_NE(problems(3).find("the bubble at (0, 2) hangs from nothing"), std::string::npos) << problems(3);
    // A stage without faults has no problems listed, even though the check as a whole fails.
    EXPECT_EQ(problems(4), "");
    EXPECT_EQ(list[1]["type"].asString(), "save");
    EXPECT_EQ(list[19]["stage"].asInt(), 20);
}

TEST_F(StagesCheckToolTest, EveryGameDependsOnItsSeedAloneAndIsReported)
{
    int exitCode = 0;
    Json::Value one = check(exitCode, "--seeds 1 --jobs 1");
    Json::Value three = check(exitCode, "--seeds 1 --jobs 3");
    ASSERT_EQ(one["stages"].size(), 20u);
    // The whole reports are compared, so the number of jobs may change neither a result nor the
    // order of the stages.
    EXPECT_EQ(one, three) << "the games a worker played before must not change the next";
    const Json::Value& first = one["stages"][0];
    EXPECT_EQ(first["seeds"].asInt(), 1);
    // One score is listed for each game won, so lost games leave no entry.
    EXPECT_EQ(first["wonScores"].size(), static_cast<Json::ArrayIndex>(first["wins"].asInt()));
    EXPECT_EQ(first["stars"].size(), 3u);
}

} // namespace
