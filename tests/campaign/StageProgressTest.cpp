// The campaign's order, the unlocking of stages and the saved progress under "KEY5003".
#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "support/LogCapture.h"

namespace {

// Runs a small campaign of 2, 3, 3 and 3 stages through lookups, unlocking, saving and reloading.
// Progress is one JSON text in the player's settings: "dat" holds a list for each map with an
// entry for each stage, matched by position alone. Unlocking a stage or calling persist() writes
// the text, and a newly started manager reads it. Tests that reload therefore go through restart()
// and then start().
const char* const PROGRESS = "KEY5003";

class StageProgressTest : public campaign_test::CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // The first two maps differ in length, so a lookup that counted on equal maps would go
        // wrong at the border between them.
        shipMap("1", 1, 2);
        shipMap("2", 1, 3);
    }
    std::string saved() { return player->settings->getStringForKey(PROGRESS); }
    // Call start() afterwards: a manager started earlier has not read this text.
    void save(const std::string& text)
    {
        player->settings->setStringForKey(PROGRESS, text, true);
        restart();
    }
    // Flattens the campaign map by map, so with two stages in map 1 the flag at 2 belongs to the
    // first stage of map 2.
    std::vector<bool> unlocked(StageManager& stages)
    {
        std::vector<bool> flags;
        for (int m = 0; m < stages.getMissionsCount(); ++m)
            for (int s = 0; s < stages.getStagesCount(m); ++s) flags.push_back(stages.getStageData(m, s)->unlocked);
        return flags;
    }
};

TEST_F(StageProgressTest, WithoutSavedProgressOnlyTheFirstStageIsOpen)
{
    StageManager& stages = start();
    std::vector<bool> expected(2 + 3 + 3 + 3, false);
    expected[0] = true;
    EXPECT_EQ(unlocked(stages), expected);
    EXPECT_EQ(stages.getFightingStageData(), stages.getStageData(0, 0));
    EXPECT_EQ(saved(), "") << "reading saves nothing";
}

TEST_F(StageProgressTest, LookupsWalkTheCampaignInOrder)
{
    StageManager& stages = start();
    StageData* first = stages.getStageData(0, 0);
    StageData* lastOfFirst = stages.getStageData(0, 1);
    StageData* last = stages.getStageData(3, 2);
    ASSERT_TRUE(first && lastOfFirst && last);
    EXPECT_EQ(stages.getNextStageData(first), lastOfFirst);
    // The step after a map's last stage leads to the first stage of the next map, and
    // getPreStageData goes back the same way.
    EXPECT_EQ(stages.getNextStageData(lastOfFirst), stages.getStageData(1, 0));
    EXPECT_EQ(stages.getNextStageDataById(0, 1), stages.getStageData(1, 0));
    EXPECT_EQ(stages.getNextStageData(last), nullptr);
    EXPECT_EQ(stages.getNextStageData(nullptr), nullptr);
    EXPECT_EQ(stages.getPreStageData(stages.getStageData(1, 0)), lastOfFirst);
    EXPECT_EQ(stages.getPreStageData(lastOfFirst), first);
    EXPECT_EQ(stages.getPreStageData(first), nullptr);
    // Each pair is just out of range on one side: a negative map, a negative stage, stage 2 of a
    // map that has only 0 and 1, and map 4 of 0 to 3.
    for (auto [m, s] : {std::pair{-1, 0}, {0, -1}, {0, 2}, {4, 0}}) EXPECT_EQ(stages.getStageData(m, s), nullptr);
    EXPECT_EQ(stages.getStagesCount(4), 0);
    EXPECT_EQ(stages.getStagesCount(-1), 0);

    settings_test::LogCapture log;
    EXPECT_EQ(stages.GetCurrentStageDataById(1, 2), stages.getStageData(1, 2));
    EXPECT_TRUE(log.has("missionIdx = 1   stageIdx = 2"));
}

TEST_F(StageProgressTest, ProgressIsSavedAsCompactTextAndReadBack)
{
    StageManager& stages = start();
    StageData* first = stages.getStageData(0, 0);
    first->stars = 3;
    first->score = 4567;
    // The save covers the whole campaign, so the stars and score of the stage just won have to be
    // set before this call to be part of it.
    stages.unlockNextStage(first);
    EXPECT_FALSE(player->store->isDirty()) << "saved at once";
    // Unplayed stages are written as well; without them the entries behind would shift to other
    // stages.
    EXPECT_EQ(saved(), R"({"dat":[[{"sc":4567,"st":3,"ul":true},{"sc":0,"st":0,"ul":true}],)"
                       R"([{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false}],)"
                       R"([{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false}],)"
                       R"([{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false},{"sc":0,"st":0,"ul":false}]],"v":0})");
    StageData* second = stages.getStageData(0, 1);
    second->stars = 1;
    second->score = 900;
    // persist() saves the stage's result but opens nothing, so stage (1, 0) is still locked after
    // the restart.
    second->persist();
    std::string text = saved();

    restart();
    StageManager& again = start();
    EXPECT_EQ(static_cast<int>(again.getStageData(0, 0)->stars), 3);
    EXPECT_EQ(static_cast<int>(again.getStageData(0, 0)->score), 4567);
    EXPECT_EQ(static_cast<int>(again.getStageData(0, 1)->score), 900);
    EXPECT_TRUE(again.getStageData(0, 1)->unlocked);
    EXPECT_FALSE(again.getStageData(1, 0)->unlocked);
    // Stars decide here, not the lock: both stages of map 1 have stars, so the next one is the
    // fighting stage although it is still locked.
    EXPECT_EQ(again.getFightingStageData(), again.getStageData(1, 0));
    // Writing out what was read gives the same text again, so loading loses nothing.
    EXPECT_EQ(again.progressText(), text);
}

TEST_F(StageProgressTest, UnlockingSavesOnlyWhatChangesAndTheLastStageHasNoNext)
{
    StageManager& stages = start();
    stages.unlockStage(stages.getStageData(0, 0));
    EXPECT_EQ(saved(), "") << "already open: nothing to save";
    // The last stage has no successor, so nothing changes and nothing is written.
    stages.unlockNextStage(stages.getStageData(3, 2));
    EXPECT_EQ(saved(), "");
    // Stage (0, 1) is itself locked and has no stars; unlockNextStage does not ask for either and
    // opens the first stage of map 2.
    stages.unlockNextStage(stages.getStageData(0, 1));
    EXPECT_TRUE(stages.getStageData(1, 0)->unlocked);
    EXPECT_NE(saved(), "");
}

TEST_F(StageProgressTest, SavedProgressIsReadForgivingly)
{
    // The three flags are both stages of map 1 and the first of map 2. In the second case the
    // saved false is overruled for the first stage, yet its 2 stars are still taken, so members
    // are read independently of each other.
    struct Case {
        const char* text;
        std::vector<bool> unlocked;
        int firstStars;
        const char* why;
    } cases[] = {
        {"{not json", {true, false, false}, 0, "unparsable progress is ignored"},
        {R"({"v":0,"dat":[[{"ul":false,"st":2,"sc":10},{"ul":true}]]})", {true, true, false}, 2,
         "a saved false cannot lock the first stage"},
        {R"({"v":0,"dat":[[{"ul":true},{"ul":true},{"ul":true},{"ul":true}],[{"ul":true}],[],[],[[1]]]})",
         {true, true, true}, 0, "entries beyond the stages are ignored"},
        {R"({"v":0,"dat":[[{"ul":"yes","st":"3","sc":[1]},7]]})", {true, false, false}, 0,
         "members of the wrong type keep their defaults"},
        {R"([1,2,3])", {true, false, false}, 0, "no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        save(c.text);
        StageManager& stages = start();
        std::vector<bool> flags = unlocked(stages);
        EXPECT_EQ(std::vector<bool>(flags.begin(), flags.begin() + 3), c.unlocked);
        EXPECT_EQ(static_cast<int>(stages.getStageData(0, 0)->stars), c.firstStars);
    }
}

TEST_F(StageProgressTest, EveryStageWonLeavesNoFightingStage)
{
    StageManager& stages = start();
    for (int m = 0; m < stages.getMissionsCount(); ++m)
        for (int s = 0; s < stages.getStagesCount(m); ++s) stages.getStageData(m, s)->stars = 1;
    // With stars on each stage there is none left to fight. Clearing a single one in the middle
    // makes it the answer even though later stages are won.
    EXPECT_EQ(stages.getFightingStageData(), nullptr);
    stages.getStageData(2, 1)->stars = 0;
    EXPECT_EQ(stages.getFightingStageData(), stages.getStageData(2, 1));
}

} // namespace
