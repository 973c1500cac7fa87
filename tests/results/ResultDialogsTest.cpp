// The result and failure dialogs: stars and rescued animals, each way out leaving once for the map, the
// countdown that takes the offer by itself, and the diamonds a continue takes from the save — or not.
#include "results/ResultsTestSupport.h"

#include "state/StageManager.h"
#include "support/LogCapture.h"
#include "ui/GameFailure.h"
#include "ui/GameFailureDrop.h"
#include "ui/GameResult.h"
#include "ui/dialogs/DiamondsDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/GameStartLayer.h"

namespace {

using results_test::ResultsTest;

// Opens the result and failure dialogs with made-up level data, then drives them by taps on widget
// paths, direct calls or simulated time. The win and lose helpers create and show a dialog and
// wait until its buttons can be tapped. Tests then look at the dialog's state, the running scene,
// the open dialogs and the log, and read the diamonds both from the live settings and from a
// freshly loaded save. A test that still reads a dialog after it may have left holds it in a
// RefPtr.
class ResultDialogsTest : public ResultsTest {
protected:
    // Stars default to three, so tests that are about something else need not name them. A failed
    // creation is reported here, but the null is still handed back to the test.
    GameResult* win(int map, int index, const GameResult::Animals& animals, int stars = 3)
    {
        LevelData data = level(map, index);
        GameResult* dialog = GameResult::create(data, "");
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show(stars, 0, 1234, data, animals);
        wait(1);  // the buttons have popped in
        return dialog;
    }
    // The parameter is really a pointer to the caller's counter, and the callback keeps a copy of
    // that pointer. The array must therefore outlive the dialog's last chance to continue.
    GameFailure* lose(int continues[1], bool dropping = false)
    {
        LevelData data = level(0, 3);
        GameFailure* dialog = dropping ? GameFailureDrop::create(data, 1) : GameFailure::create(data, 1);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setContinueCallback([continues] { ++continues[0]; });
        dialog->setLog(1, 2, 3, 4, 5, 6);
        dialog->show();
        wait(0.8f);  // the buttons have popped in, the first tick still to come
        return dialog;
    }
    // The container may hold children of other kinds, so only Layouts count as cards; they come
    // back in child order.
    static std::vector<engine::ui::Layout*> cards(GameResult* dialog)
    {
        std::vector<engine::ui::Layout*> found;
        for (engine::Node* child : dialog->getDropContainer()->getChildren())
            if (auto* card = dynamic_cast<engine::ui::Layout*>(child)) found.push_back(card);
        return found;
    }
    // ASSERT_NE needs a function returning void and leaves only this helper, so after a missing
    // widget the test itself runs on without the tap.
    static void tapWidget(engine::Node* root, const std::string& path)
    {
        auto* widget = engine::ui::Helper::seekWidgetByPath(root, path);
        ASSERT_NE(widget, nullptr) << path;
        tap(widget->convertToWorldSpaceAR(engine::Vec2::ZERO));
    }
};

TEST_F(ResultDialogsTest, ShowsTheStarsEarned)
{
    // Stars are indexed from 0, so two earned stars light 0 and 1 and leave 2 hidden.
    GameResult* dialog = win(0, 5, {}, 2);
    EXPECT_TRUE(dialog->getStar(0)->isVisible());
    EXPECT_TRUE(dialog->getStar(1)->isVisible());
    EXPECT_FALSE(dialog->getStar(2)->isVisible());
}

TEST_F(ResultDialogsTest, ShowsACardPerRescuedKindInOrderOrTheEmptyText)
{
    EXPECT_TRUE(cards(win(0, 5, {})).empty());
    // Each position is a kind and each value how many were rescued: kinds 1 and 3 are not zero, so
    // there are two cards for three animals.
    GameResult* rescued = win(0, 5, {0, 2, 0, 1, 0});
    ASSERT_EQ(cards(rescued).size(), 2u);
    ASSERT_FALSE(cards(rescued)[0]->getChildren().empty());
    auto* first = dynamic_cast<engine::ui::ImageView*>(cards(rescued)[0]->getChildren()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTextureFile(), GameResult::animalPicture(1));
    // A kind outside the known range falls back to the picture of kind 0.
    EXPECT_STREQ(GameResult::animalPicture(9), GameResult::animalPicture(0));
}

TEST_F(ResultDialogsTest, TheFirstTwoStagesHaveNoRescueMoreButton)
{
    EXPECT_FALSE(win(0, 0, {})->getMoreButton()->isVisible());
    EXPECT_FALSE(win(0, 1, {})->getMoreButton()->isVisible());
    EXPECT_TRUE(win(0, 2, {})->getMoreButton()->isVisible());
    // The first stage of the second map has the button, so the rule is about the start of the
    // campaign and not the start of every map.
    EXPECT_TRUE(win(1, 0, {})->getMoreButton()->isVisible());
}

TEST_F(ResultDialogsTest, TappingNextTwiceLeavesForTheMapOnce)
{
    GameResult* dialog = win(0, 5, {});
    // The dialog is asked for its state after the screen has changed, when the old scene may have
    // let go of it.
    engine::RefPtr<GameResult> keep(dialog);
    // The capture starts after the dialog is open, so only what the taps cause is counted.
    settings_test::LogCapture log;
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58_0/Button_59");
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58_0/Button_59");
    wait(1);
    int maps = 0;
    // The comparison yields 0 or 1, so this adds up the lines that announce the map screen.
    for (const std::string& line : log.lines()) maps += line.find("====screen MapsLayer") != std::string::npos;
    EXPECT_EQ(maps, 1);
    EXPECT_TRUE(dialog->isLeaving());
}

TEST_F(ResultDialogsTest, NextAndReplayLeaveForANewScreenWithThatStagesStartDialog)
{
    StageManager* campaign = StageManager::getInstance();
    campaign->init();
    // Next needs stage index 6 and replay needs index 5, so both are unlocked before the start
    // dialog is asked for.
    for (int index : {5, 6}) campaign->getStageData(0, index)->unlocked = true;
    GameSettings::getInstance()->setBoolForKey("KEY5009", true, false);  // the day's VIP page already seen
    const struct {
        const char* button;
        int stageIndex;
    } cases[] = {{"Image_29/Panel_58_0/Button_59", 6}, {"Image_29/Panel_58/Button_59", 5}};
    for (const auto& c : cases) {
        // Taken anew in each round, because the second case starts from the screen the first one
        // led to.
        engine::Scene* level = engine::Director::getInstance()->getRunningScene();
        GameResult* dialog = win(0, 5, {});
        tapWidget(dialog->getContentNode(), c.button);
        wait(1);
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), level) << c.button;
        const std::vector<DialogLayer*>& open = DialogManager::getInstance()->getRunningDialogs();
        // Exactly one open dialog also shows that the result dialog did not come along to the new
        // screen.
        ASSERT_EQ(open.size(), 1u) << c.button;
        auto* start = dynamic_cast<GameStartLayer*>(open[0]);
        ASSERT_NE(start, nullptr) << c.button;
        EXPECT_EQ(start->getStage().missionIndex, 0);
        EXPECT_EQ(start->getStage().stageIndex, c.stageIndex) << c.button;
        EXPECT_EQ(start->getState(), DialogLayer::state_shown);
        // Closed before the next round, which would otherwise find two dialogs open and stop at
        // the size check.
        start->dismiss(false);
        frames(1);
    }
}

TEST_F(ResultDialogsTest, RescueMoreLeavesForTheMapWithThePetPageOpenOnIt)
{
    GameSettings::getInstance()->setBoolForKey("KEY5009", true, false);  // the day's VIP page already seen
    engine::Scene* level = engine::Director::getInstance()->getRunningScene();
    GameResult* dialog = win(0, 5, {0, 2, 0, 1, 0});
    tapWidget(dialog->getContentNode(), "Image_29/Panel_43/Image_44/Button_34");
    wait(1);
    engine::Scene* map = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(map, level);
    int pages = 0;
    for (DialogLayer* open : DialogManager::getInstance()->getRunningDialogs()) {
        // Other dialogs may be open too, so only pet pages are counted; the total must be one,
        // neither lost nor opened twice.
        if (!dynamic_cast<PetDialog*>(open)) continue;
        ++pages;
        EXPECT_EQ(open->getParent(), map) << "carried over to the map";
        EXPECT_EQ(open->getState(), DialogLayer::state_shown);
    }
    EXPECT_EQ(pages, 1);
}

TEST_F(ResultDialogsTest, TheCountdownShowsNineToOneAndTakesTheOfferByItself)
{
    // Exactly the price of one continue: 10 before, 0 after.
    setDiamonds(10);
    int continues[1] = {0};
    GameFailure* dialog = lose(continues);
    engine::RefPtr<GameFailure> keep(dialog);
    EXPECT_EQ(dialog->getCountdownText()->getString(), "9秒");
    // The ticks are called by hand, so no real second passes: eight of them take the text from 9
    // down to 1 without accepting the offer.
    for (int second = 8; second >= 1; --second) {
        dialog->tick(1);
        EXPECT_EQ(dialog->getCountdownText()->getString(), std::to_string(second) + "秒");
    }
    EXPECT_EQ(continues[0], 0);
    // The ninth tick takes the offer, clears the text and stops the countdown, all within this one
    // call.
    dialog->tick(1);
    EXPECT_EQ(continues[0], 1);
    EXPECT_EQ(dialog->getCountdownText()->getString(), "");
    EXPECT_FALSE(dialog->isTicking());
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
    EXPECT_EQ(GameSettings::getInstance()->getDiamondsCount(), 0);
    // The live count alone would not show that the spending was written; this reads the save
    // through a new store.
    EXPECT_EQ(savedDiamonds(), 0);
}

TEST_F(ResultDialogsTest, TheCountdownRunsOnTheSchedulerEverySecond)
{
    setDiamonds(25);
    int continues[1] = {0};
    GameFailure* dialog = lose(continues, true);
    engine::RefPtr<GameFailure> keep(dialog);
    // The 0.8 s spent in lose() count as well: 0.8 + 7.5 = 8.3 s, so eight ticks have passed and
    // the ninth is due at 9 s.
    wait(7.5f);  // 8.3 s open
    EXPECT_EQ(continues[0], 0);
    wait(1);
    EXPECT_EQ(continues[0], 1);
    // One continue was paid from 25, leaving 15; a second payment would show here as 5.
    EXPECT_EQ(savedDiamonds(), 15);
}

TEST_F(ResultDialogsTest, ContinuingWithoutDiamondsOpensTheShopAndSpendsNothing)
{
    // One diamond short of the price of 10.
    setDiamonds(9);
    int continues[1] = {0};
    GameFailure* dialog = lose(continues);
    settings_test::LogCapture log;
    tapWidget(dialog->getContentNode(), "Image_29/Panel_58_0/Button_59");
    DiamondsDialog* shop = topDialog<DiamondsDialog>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getDiamonds(), DiamondsDialog::packFor(6));
    EXPECT_FALSE(dialog->getContentNode()->isVisible()) << "the offer waits hidden behind the shop";
    // Being sent to the shop is not a continue: the callback stays silent, the dialog stays open
    // and the countdown stops, so the offer cannot be taken while the player is shopping.
    EXPECT_EQ(continues[0], 0);
    EXPECT_FALSE(dialog->isTicking()) << "the player presses continue again";
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    EXPECT_EQ(GameSettings::getInstance()->getDiamondsCount(), 9);
    EXPECT_EQ(savedDiamonds(), 9);
}

TEST_F(ResultDialogsTest, GivingUpLeavesOnceForTheMapAndKeepsTheDiamonds)
{
    setDiamonds(30);
    int continues[1] = {0};
    GameFailure* dialog = lose(continues);
    engine::RefPtr<GameFailure> keep(dialog);
    settings_test::LogCapture log;
    tapWidget(dialog->getContentNode(), "Image_29/Panel_35/Button_39");
    // The tap has already left for the map. A second request and a late tick follow on purpose,
    // and neither may leave again or spend diamonds.
    dialog->giveUp();
    dialog->tick(1);
    int maps = 0;
    for (const std::string& line : log.lines()) maps += line.find("====screen MapsLayer") != std::string::npos;
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(continues[0], 0);
    EXPECT_FALSE(dialog->isTicking());
    EXPECT_EQ(savedDiamonds(), 30);
}

} // namespace
