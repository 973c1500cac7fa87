// The writable copy of the maps: copied by version, each map on its own, repaired when damaged.
#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "support/LogCapture.h"

namespace {

using settings_test::LogCapture;

// Plays successive starts of the game over one pair of folders, changing shipped or installed
// files in between. Each start() builds a new StageManager that compares the two folders, copies
// what is outdated or damaged, and then loads the stages. The tests judge a start by the copy
// reports in the log, by the mission and stage counts, and by comparing the installed files with
// the shipped ones. A log capture has to be created before the start it observes.
class MapsInstallTest : public campaign_test::CampaignTest {
protected:
    /// The log lines that report a copy.
    std::vector<std::string> copies(const LogCapture&) const
    {
        std::vector<std::string> found;
        // Copies by version contain an arrow, as in "====map3 v1-->v2". Lines with "again" are
        // taken as well, so a repair that words its report that way is counted too.
        for (const std::string& line : LogCapture::lines())
            if (line.find("-->") != std::string::npos || line.find("again") != std::string::npos)
                found.push_back(line);
        return found;
    }
    void expectInstalledAsShipped()
    {
        for (const char* name : {"mapassets_version.json", "mapassets.plist", "mapassets.png"})
            EXPECT_EQ(readInstalled(name), readShipped(name)) << name;
        for (const char* map : {"1", "2", "3", "4"})
            for (const char* file : {"mapinfo.json", "stages.json", "background.png"})
                EXPECT_EQ(readInstalled(std::string(map) + "/" + file), readShipped(std::string(map) + "/" + file))
                    << map << "/" << file;
    }
};

TEST_F(MapsInstallTest, AFirstStartCopiesEverythingAndASecondNothing)
{
    {
        LogCapture log;
        StageManager& stages = start();
        // With nothing installed yet, the old version is reported as -10087. The sheet comes first
        // and the maps follow in order, each with a report of its own.
        EXPECT_EQ(copies(log), (std::vector<std::string>{"====mapassets v-10087-->v1", "====map1 v-10087-->v1",
                                                         "====map2 v-10087-->v1", "====map3 v-10087-->v1",
                                                         "====map4 v-10087-->v1"}));
        for (const char* line : {"====load map1 stages", "====load map4 stages", "====apply persisted stages properties"})
            EXPECT_TRUE(log.has(line)) << line;
        EXPECT_EQ(stages.getMissionsCount(), 4);
        EXPECT_EQ(stages.getStagesCount(3), 3);
    }
    expectInstalledAsShipped();
    LogCapture log;
    start();
    EXPECT_TRUE(copies(log).empty());
}

TEST_F(MapsInstallTest, RaisingOneMapsVersionRecopiesThatMapOnly)
{
    start();
    // Map "3" is mission index 2, since missions count from 0. Its new version has five stages
    // instead of three, so the count below shows that the new copy was loaded.
    shipMap("3", 2, 5);
    LogCapture log;
    StageManager& stages = start();
    EXPECT_EQ(copies(log), std::vector<std::string>{"====map3 v1-->v2"});
    EXPECT_EQ(stages.getStagesCount(2), 5);
    expectInstalledAsShipped();

    // A new shared sheet is copied without touching the maps.
    writeShipped("mapassets_version.json", R"({"version": 4})");
    writeShipped("mapassets.png", std::string(500, 'q'));
    LogCapture again;
    start();
    // The version may jump, here from 1 straight to 4, and is still handled by one copy.
    EXPECT_EQ(copies(again), std::vector<std::string>{"====mapassets v1-->v4"});
    expectInstalledAsShipped();
}

TEST_F(MapsInstallTest, AStaleFileLeftInAMapFolderIsDeletedWithTheOldCopy)
{
    start();
    // This file exists in the installed folder alone. Copying the new version over the old one
    // file by file would leave it behind, so the folder has to be cleared first.
    engine::FileUtils::getInstance()->writeStringToFile("old", installed + "2/retired.png");
    shipMap("2", 7, 3);
    start();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(installed + "2/retired.png"));
}

TEST_F(MapsInstallTest, DamagedInstalledFilesFallBackToTheShippedOnes)
{
    start();
    auto* files = engine::FileUtils::getInstance();
    struct Case {
        const char* file;
        std::string content; // empty: the file is deleted
        const char* why;
    } cases[] = {
        {"2/stages.json", "[{\"gt\": 0, \"bc\": 2", "stages that do not parse"},
        {"2/stages.json", "", "stages gone"},
        {"3/background.png", "cut", "a picture cut short"},
        {"1/mapinfo.json", "{\"version\": ", "a version file that does not parse"},
        {"mapassets.png", "", "the shared sheet gone"},
        {"mapassets_version.json", "garbage", "the sheet's version damaged"},
    };
    // Every round starts from an intact copy, because the start in the round before repaired it.
    // Exactly one report is expected, so damage to one map or to the sheet must not cause the
    // others to be copied.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.content.empty()) files->removeFile(installed + c.file);
        else files->writeStringToFile(c.content, installed + c.file);
        LogCapture log;
        StageManager& stages = start();
        EXPECT_EQ(copies(log).size(), 1u);
        EXPECT_EQ(stages.getMissionsCount(), 4);
        EXPECT_EQ(stages.getStagesCount(1), 3);
        expectInstalledAsShipped();
    }
    // Damage that keeps the size: only reading the stages finds it.
    files->writeStringToFile(std::string(readShipped("4/stages.json").size(), '['), installed + "4/stages.json");
    LogCapture log;
    StageManager& stages = start();
    EXPECT_TRUE(log.contains("4/stages.json does not parse"));
    EXPECT_EQ(stages.getStagesCount(3), 3);
    expectInstalledAsShipped();
}

TEST_F(MapsInstallTest, AMissingOrBrokenStagesFileDropsItsMission)
{
    // Valid JSON of the wrong kind, an object where a list is expected, must drop the mission just
    // as the deleted file of map "3" does.
    writeShipped("2/stages.json", "{\"not\": \"a list\"}");
    engine::FileUtils::getInstance()->removeFile(shipped + "3/stages.json");
    StageManager& stages = start();
    ASSERT_EQ(stages.getMissionsCount(), 2);
    // Maps "1" and "4" remain as missions 0 and 1. The index stored in the stage data has to
    // follow the new position and not the folder's name.
    EXPECT_EQ(stages.getStageData(1, 0)->missionIndex, 1) << "the fourth map moved up";
    EXPECT_EQ(stages.getStageData(1, 2)->stageIndex, 2);
}

} // namespace
