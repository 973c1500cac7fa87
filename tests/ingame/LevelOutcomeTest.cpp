// What the end of a level stores: cards, stars, best score, the power given back on a first win, the next stage
// unlocked, the win gift due and its flags.
#include <gtest/gtest.h>

#include "InGame/LevelOutcome.h"
#include "campaign/CampaignTestSupport.h"

namespace {

class LevelOutcomeTest : public campaign_test::CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // The first map whole, for its win gifts; the others short.
        shipMap("1", 1, 20);
        start();
        outcome = std::make_unique<LevelOutcome>(
            LevelOutcome::Player{player->settings.get(), campaign.get(), player->power.get(), player->pets.get()});
    }
    LevelOutcome::Win win(int map, int stage, int stars, int score)
    {
        LevelOutcome::Win w;
        EXPECT_TRUE(outcome->recordWin(map, stage, stars, score, w));
        return w;
    }
    StageData& stage(int map, int index) { return *campaign->getStageData(map, index); }

    std::unique_ptr<LevelOutcome> outcome;
};

TEST_F(LevelOutcomeTest, AFirstWinGivesThePowerBackAndOpensTheNextStage)
{
    player->power->decreasePower(1);
    const int spent = player->power->power();
    win(0, 0, 2, 500);
    EXPECT_EQ(player->power->power(), spent + 1);
    EXPECT_TRUE(stage(0, 1).unlocked);
    EXPECT_EQ(static_cast<int>(stage(0, 0).stars), 2);

    // A later win of the same stage costs its power for good.
    player->power->decreasePower(1);
    win(0, 0, 1, 100);
    EXPECT_EQ(player->power->power(), spent);
}

TEST_F(LevelOutcomeTest, AWinKeepsTheBestStarsAndTheBestScoreApartAndSavesEither)
{
    win(0, 0, 3, 900);
    // Fewer stars, higher score: only the score.
    win(0, 0, 1, 1200);
    EXPECT_EQ(static_cast<int>(stage(0, 0).stars), 3);
    EXPECT_EQ(static_cast<int>(stage(0, 0).score), 1200);
    // More stars, lower score: only the stars.
    win(0, 1, 1, 800);
    win(0, 1, 2, 300);
    EXPECT_EQ(static_cast<int>(stage(0, 1).stars), 2);
    EXPECT_EQ(static_cast<int>(stage(0, 1).score), 800);

    // Both reach the save: a new campaign over the same settings reads them back.
    StageManager again(player->settings.get(), folder_ + "shipped/", folder_);
    again.init();
    EXPECT_EQ(static_cast<int>(again.getStageData(0, 0)->score), 1200);
    EXPECT_EQ(static_cast<int>(again.getStageData(0, 1)->stars), 2);
    EXPECT_TRUE(again.getStageData(0, 2)->unlocked);
}

TEST_F(LevelOutcomeTest, AWinBelowTheFirstThresholdCountsOneStar)
{
    EXPECT_EQ(win(0, 0, 0, 10).stars, 1);
    EXPECT_EQ(static_cast<int>(stage(0, 0).stars), 1);
}

TEST_F(LevelOutcomeTest, TheLastStageOfTheGameHasNoNextAndNoGift)
{
    const LevelOutcome::Win last = win(3, 2, 3, 100);
    EXPECT_TRUE(last.lastStage);
    EXPECT_EQ(last.giftKind, 0);
    LevelOutcome::Win none;
    EXPECT_FALSE(outcome->recordWin(5, 0, 3, 100, none));
}

TEST_F(LevelOutcomeTest, WinGiftsFollowTheirTableAndTheirFlags)
{
    struct Case {
        int map, stage, kind;
    };
    for (const Case& c : {Case{0, 2, 1}, Case{0, 5, 4}, Case{0, 11, 4}, Case{0, 19, 4}, Case{1, 7, 1}, Case{1, 10, 4},
                          Case{0, 0, 0}, Case{0, 6, 0}, Case{1, 11, 0}, Case{2, 2, 0}, Case{3, 19, 0}})
        EXPECT_EQ(LevelOutcome::winGiftKind(c.map, c.stage), c.kind) << c.map << ":" << c.stage;

    // A flagged gift is offered until its flag is set; kind 4 has no flag and comes after every win.
    EXPECT_EQ(win(0, 2, 1, 100).giftKind, 1);
    player->settings->setBoolForKey("KEY5022", true, false);
    EXPECT_TRUE(outcome->isWinGiftShown(0, 2));
    EXPECT_EQ(win(0, 2, 1, 100).giftKind, 0);
    EXPECT_EQ(win(0, 5, 1, 100).giftKind, 4);
    EXPECT_EQ(win(0, 5, 1, 100).giftKind, 4);
    EXPECT_FALSE(outcome->isWinGiftShown(0, 5));
}

TEST_F(LevelOutcomeTest, CardsCountForTheirPetTypes)
{
    outcome->addCards({1, 2, 3, 4, 5});
    outcome->addCards({1, 0, 0, 0, 0});
    // houzi, dishu, tuzi, xiong, manyu are the pets 0, 3, 2, 1, 4.
    EXPECT_EQ(player->settings->getNumbersOfPetCard(0), 2);
    EXPECT_EQ(player->settings->getNumbersOfPetCard(3), 2);
    EXPECT_EQ(player->settings->getNumbersOfPetCard(2), 3);
    EXPECT_EQ(player->settings->getNumbersOfPetCard(1), 4);
    EXPECT_EQ(player->settings->getNumbersOfPetCard(4), 5);
}

TEST_F(LevelOutcomeTest, OpeningStageThreeAndEightRaisesTheirTutorialFlags)
{
    win(0, 1, 1, 10);
    EXPECT_TRUE(player->settings->getBoolForKey("KEY2005"));
    EXPECT_FALSE(player->settings->getBoolForKey("KEY2006"));
    win(0, 6, 1, 10);
    EXPECT_TRUE(player->settings->getBoolForKey("KEY2006"));
}

} // namespace
