// The shipped campaign: four maps of twenty stages, read through the game's own path, and the first start of
// the desktop program installing them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "InGame/Bubble.h"
#include "campaign/CampaignTestSupport.h"
#include "services/JsonText.h"

namespace {

// Loads the shipped maps through a StageManager that works in the test's own folder, then checks
// the level data each stage turns into and where each game type first appears. A fixture test has
// to call start() before it asks for stages, and the reference it gets lasts until the next
// start() or the end of the test, because the fixture owns the manager. The last test needs no
// fixture: it runs the desktop program as a separate process on an emptied folder and checks its
// output and the files it leaves.
class ShippedMapsTest : public bridge_test::PlayerTest {
protected:
    StageManager& start()
    {
        campaign = std::make_unique<StageManager>(player->settings.get(), StageManager::shippedRoot(), folder_);
        campaign->init();
        return *campaign;
    }
    std::unique_ptr<StageManager> campaign;
};

TEST_F(ShippedMapsTest, FourMapsOfTwentyStagesEachBecomeLevels)
{
    StageManager& stages = start();
    ASSERT_EQ(stages.getMissionsCount(), 4);
    // Collected over all maps, so a game type may be absent from one map as long as another has
    // it.
    std::set<int> types;
    for (int m = 0; m < 4; ++m) {
        ASSERT_EQ(stages.getStagesCount(m), 20) << "map " << m + 1;
        Json::Value info;
        std::string error;
        // Folders count from 1 and the manager from 0, so m = 0 reads maps/1/mapinfo.json.
        ASSERT_TRUE(JsonText::parse(engine::FileUtils::getInstance()->getStringFromFile(
                                        folder_ + "maps/" + std::to_string(m + 1) + "/mapinfo.json"),
                                    info, error));
        EXPECT_EQ(info["stageButtons"].size(), 20u);
        for (int s = 0; s < 20; ++s) {
            StageData* stage = stages.getStageData(m, s);
            SCOPED_TRACE("map " + std::to_string(m + 1) + " stage " + std::to_string(s + 1));
            types.insert(stage->gameType);
            auto level = stage->toLevelData();
            EXPECT_GT(level->queue, 0);
            EXPECT_FALSE(level->graph.empty());
            EXPECT_LT(level->starLevel[0], level->starLevel[1]);
            EXPECT_LT(level->starLevel[1], level->starLevel[2]);
            // Comparing two truths checks both directions: a save level must have groups, and a
            // level of another mode must have none. The line on moving works the same way.
            EXPECT_EQ(level->mode == "save", !level->groups.empty());
            EXPECT_EQ(level->moving, level->moveSpeed > 0);
            int pivots = 0;
            for (const GraphData& g : level->graph) pivots += g.kind == Bubble::bubble_pivot;
            EXPECT_EQ(pivots, level->mode == "wheel" ? 1 : 0);
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4})) << "every game type is played";
}

TEST_F(ShippedMapsTest, TheStagesTheTutorialsTeachOnComeInTheirOrder)
{
    StageManager& stages = start();
    // The first stage of each game type, as the tutorial pages expect them.
    std::map<int, std::pair<int, int>> first;
    // emplace keeps the entry already there, so scanning in campaign order leaves the earliest
    // stage of each type: type 0 stays at {0, 0} when {0, 1} offers it again.
    for (int m = 0; m < 4; ++m)
        for (int s = 0; s < 20; ++s) first.emplace(stages.getStageData(m, s)->gameType, std::pair{m, s});
    // Pairs are map and stage counted from 0, so {0, 4} is the fifth stage of map 1.
    EXPECT_EQ(first[0], (std::pair{0, 0})) << "classic first";
    EXPECT_EQ(first[3], (std::pair{0, 4})) << "the moving field on the time-mode tutorial's stage";
    EXPECT_EQ(first[1], (std::pair{0, 6}));
    EXPECT_EQ(first[2], (std::pair{0, 16}));
    EXPECT_EQ(first[4], (std::pair{1, 0}));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(stages.getStageData(0, s)->gameType, 0) << "the launcher's tutorial stages";
    EXPECT_EQ(stages.getStageData(0, 5)->gameType, 0) << "the fireball stage";
}

TEST(FirstStart, TheDesktopProgramInstallsTheMapsWithItsLogLines)
{
    std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "first-start/";
    // Maps left by an earlier run would make this no first start, and the install lines below
    // would not be due.
    engine::FileUtils::getInstance()->removeDirectory(dir);
    // Both output streams go into the one pipe, so a line is found whichever stream it was written
    // to.
    std::string command = std::string(LUMIFRAX_BINARY_DIR) + "/lumifrax --headless --frames 5 --writable-dir " + dir +
                          " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before closing, since a program still writing to a closed
    // pipe would be stopped by a signal. Only the n bytes just read are appended, as the buffer
    // has no terminator.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << out;
    // The newline belongs to the searched text, so "v1" cannot match the beginning of "v10". The
    // order of the lines is not checked.
    for (const char* line : {"====mapassets v-10087-->v1\n", "====map1 v-10087-->v2\n", "====map4 v-10087-->v2\n",
                             "====load map1 stages\n", "====load map4 stages\n",
                             "====apply persisted stages properties\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    auto* files = engine::FileUtils::getInstance();
    for (const char* file : {"maps/mapassets_version.json", "maps/mapassets.plist", "maps/mapassets.png",
                             "maps/1/mapinfo.json", "maps/4/stages.json"})
        EXPECT_TRUE(files->isFileExist(dir + file)) << file;
}

} // namespace
