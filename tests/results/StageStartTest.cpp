// The stage start dialog and its power and diamond bar: which character a stage opens on, locked characters and
// missing power never start a level, upgrading, the one-time hint and the bar's numbers.
#include "results/ResultsTestSupport.h"

#include "InGame/InGameScene.h"
#include "state/Charactar.h"
#include "state/CharactarManager.h"
#include "state/PowerManager.h"
#include "state/StageManager.h"
#include "support/LogCapture.h"
#include "ui/DiamondTopBar.h"
#include "ui/GameStartLayer.h"
#include "ui/MsgDialog.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/DiamondsDialog.h"

namespace {

using results_test::ResultsTest;

// Opens the stage start dialog for a chosen stage and presses its buttons, then checks whether a
// level scene, a prompt or a shop came up. Tests that may start a level use the manager's own
// campaign stages; those that only look at the dialog make do with a bare StageData from the base
// fixture. Characters, power and settings are shared singletons, so a test first brings them to
// the state it needs or asserts it.
class StageStartTest : public ResultsTest {
protected:
    // The stage is taken by reference, so callers keep it in a named variable or pass the
    // manager's own. The wait lets the buttons appear, as a tap before that could miss them.
    GameStartLayer* open(StageData& data)
    {
        GameStartLayer* dialog = GameStartLayer::create(data);
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show(data);
        wait(1);  // the buttons have popped in
        return dialog;
    }
    static Charactar* charactar(int type) { return CharactarManager::getInstance()->getCharactar(type); }
    /// Whether the running scene is a level.
    static bool levelRunning()
    {
        // Only the direct children of the running scene are looked at, which is where the level
        // layer is expected.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (dynamic_cast<InGameScene*>(child)) return true;
        return false;
    }
    /// A stage of the shipped campaign, which a level can be built from.
    static StageData& campaignStage(int map, int index)
    {
        // The stages have to be loaded before one can be looked up. What is returned is the
        // manager's own entry and not a copy.
        StageManager::getInstance()->init();
        StageData* data = StageManager::getInstance()->getStageData(map, index);
        EXPECT_NE(data, nullptr);
        return *data;
    }
    // Goes through a real tap, so a covered or hidden button would show up as a start that does
    // not happen.
    static void pressStart(GameStartLayer* dialog)
    {
        auto* start = engine::ui::Helper::seekWidgetByPath(dialog->getContentNode(), "Image_29/Panel_58/Button_59");
        ASSERT_NE(start, nullptr);
        tap(start->convertToWorldSpaceAR(engine::Vec2::ZERO));
    }
};

TEST_F(StageStartTest, OpensOnTheLastUsedCharacterExceptOnTheStagesThatShowTheSecond)
{
    const struct {
        int stageNumber;
        int page;
    } cases[] = {{1, 2}, {5, 1}, {7, 2}, {8, 2}, {14, 1}, {21, 1}, {22, 2}, {28, 1}};
    for (const auto& c : cases) EXPECT_EQ(GameStartLayer::initialPage(c.stageNumber, 2), c.page) << c.stageNumber;
    // Stage 3 forces no page, so the stored 7 would be used if it were valid; it falls back to
    // page 0.
    EXPECT_EQ(GameStartLayer::initialPage(3, 7), 0) << "a stored character out of range";
}

TEST_F(StageStartTest, TheExclamationMarkShowsFromTheFourthStageOn)
{
    // Indexes count from 0, so index 2 is the third stage and index 3 the fourth.
    StageData third = stage(0, 2), fourth = stage(0, 3);
    EXPECT_EQ(open(third)->getExclamationMark(), nullptr);
    EXPECT_NE(open(fourth)->getExclamationMark(), nullptr);
}

TEST_F(StageStartTest, ALockedCharacterCannotStartTheLevel)
{
    GameStartLayer* dialog = open(campaignStage(0, 4));  // stage 5 opens on character 1, locked in a new game
    // Both preconditions are asserted first: on an unlocked page the level would start and the
    // rest would say nothing about locking.
    ASSERT_EQ(dialog->getPageView()->getCurPageIndex(), 1);
    ASSERT_TRUE(charactar(1)->isLocked());
    pressStart(dialog);
    frames(2);
    EXPECT_FALSE(levelRunning());
    EXPECT_NE(dialog->getUnlockPrompt(), nullptr);
    EXPECT_FALSE(dialog->getContentNode()->isVisible());
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    // The choice is stored only when a level really starts, so the refused character 1 must not
    // replace 0.
    EXPECT_EQ(GameSettings::getInstance()->getLastUsedCharactar(), 0);
    EXPECT_TRUE(charactar(1)->isLocked());
}

TEST_F(StageStartTest, TheUnlockPromptUnlocksAndTheNextStartLeavesForTheLevel)
{
    GameStartLayer* dialog = open(campaignStage(0, 4));
    // The last check reads the dialog's state after the level scene has taken over.
    engine::RefPtr<GameStartLayer> keep(dialog);
    // Called directly because only the prompt it opens is needed here; the tap itself is covered
    // by the test above.
    dialog->startGame();
    auto* confirm = engine::ui::Helper::seekWidgetByPath(dialog->getUnlockPrompt(), "Image_1/Button_3");
    ASSERT_NE(confirm, nullptr);
    tap(confirm->convertToWorldSpaceAR(engine::Vec2::ZERO));
    frames(2);
    EXPECT_FALSE(charactar(1)->isLocked());
    EXPECT_TRUE(dialog->getContentNode()->isVisible());
    // A level is about to be built, so its content has to be loaded before the button is pressed.
    InGameScene::loadContent();
    // Unlocking only brings the start dialog back; the level needs this second press.
    pressStart(dialog);
    frames(1);
    EXPECT_TRUE(levelRunning());
    EXPECT_EQ(GameSettings::getInstance()->getLastUsedCharactar(), 1);
    EXPECT_EQ(dialog->getState(), DialogLayer::state_closing);
}

TEST_F(StageStartTest, StartingWithoutPowerOpensThePowerShopAndStartsNothing)
{
    PowerManager* power = PowerManager::getInstance();
    // Takes away exactly what is there, so the test does not depend on the power a new game begins
    // with.
    power->decreasePower(power->power());
    ASSERT_EQ(power->power(), 0);
    GameStartLayer* dialog = open(campaignStage(0, 0));
    settings_test::LogCapture log;
    pressStart(dialog);
    EXPECT_NE(topDialog<AddPowerDialog>(), nullptr);
    EXPECT_FALSE(levelRunning());
    // The dialog stays open behind the shop, so the player can try again after getting power.
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown);
    EXPECT_EQ(power->power(), 0);
}

TEST_F(StageStartTest, UpgradingToTheTopLevelHidesTheButtonAndShowsTheNote)
{
    StageData data = stage(0, 0);
    GameStartLayer* dialog = open(data);
    // The upgrade acts on the character of the current page, so the page is checked before the
    // levels of character 0 are.
    ASSERT_EQ(dialog->getPageView()->getCurPageIndex(), 0);
    ASSERT_EQ(charactar(0)->getLevel(), 1);
    dialog->onBtnUpgrade();
    EXPECT_EQ(charactar(0)->getLevel(), 2);
    EXPECT_EQ(dialog->getLevelLabel()->getString(), "2");
    EXPECT_TRUE(dialog->getUpgradeButton()->isVisible());
    // The second upgrade goes from level 2 to 3, the top: the button disappears and the note takes
    // over.
    dialog->onBtnUpgrade();
    EXPECT_EQ(charactar(0)->getLevel(), 3);
    EXPECT_FALSE(dialog->getUpgradeButton()->isVisible());
    auto* note = engine::ui::Helper::seekWidgetByPath(dialog->getContentNode(), "Image_29/shuoming/Image_57_0_1/Label_34");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
}

TEST_F(StageStartTest, TheUpgradeHintShowsOnceForItsStageEvenWhenClosedWithoutUpgrading)
{
    StageData data = stage(0, 16);
    GameStartLayer* first = open(data);
    EXPECT_NE(first->getChildByTag(20), nullptr);
    // The key is already set while the dialog is still open, so closing it without an upgrade
    // cannot bring the hint back.
    EXPECT_TRUE(GameSettings::getInstance()->getBoolForKey("KEY2021"));
    first->dismiss(false);
    frames(2);
    GameStartLayer* second = open(data);
    EXPECT_EQ(second->getChildByTag(20), nullptr);
    StageData other = stage(0, 15);
    EXPECT_EQ(open(other)->getChildByTag(20), nullptr);
}

TEST_F(StageStartTest, TheBarBumpsAChangedNumberButNotOnItsFirstShowing)
{
    StageData data = stage(0, 0);
    DiamondTopBar* bar = open(data)->getTopBar();
    ASSERT_NE(bar, nullptr);
    // The first number is simply put in place; a bump here would look as if diamonds had just been
    // won.
    EXPECT_FLOAT_EQ(bar->getDiamondLabel()->getScale(), 1);
    setDiamonds(GameSettings::getInstance()->getDiamondsCount() + 5);
    EXPECT_EQ(bar->getDiamondLabel()->getString(), std::to_string(GameSettings::getInstance()->getDiamondsCount()));
    // No frame runs between the change and this check, so the bar has to update its text and scale
    // within the call that adds the diamonds.
    EXPECT_FLOAT_EQ(bar->getDiamondLabel()->getScale(), 1.5f);
    // Long enough for the label to shrink from 1.5 back to its normal size.
    wait(1.2f);
    EXPECT_FLOAT_EQ(bar->getDiamondLabel()->getScale(), 1);
}

TEST_F(StageStartTest, ThePowerTabSaysFullAtTheCapAndOpensTheShopBelowIt)
{
    PowerManager* power = PowerManager::getInstance();
    // Adding a full cap's worth reaches the cap from any starting amount.
    power->increasePower(power->powerMax());
    StageData data = stage(0, 0);
    GameStartLayer* dialog = open(data);
    DiamondTopBar* bar = dialog->getTopBar();
    EXPECT_TRUE(bar->getFullMarker()->isVisible());
    EXPECT_FALSE(bar->getTimerLabel()->isVisible());
    // The number open is compared before and after, since the start dialog itself is already in
    // the list.
    size_t before = DialogManager::getInstance()->getRunningDialogs().size();
    bar->pressPowerTab();
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogs().size(), before + 1) << "the power-full message";
    // One below the cap is enough to swap the full marker for the timer and to make the tab open
    // the shop.
    power->decreasePower(1);
    EXPECT_FALSE(bar->getFullMarker()->isVisible());
    EXPECT_EQ(bar->getTimerLabel()->getString().size(), 5u) << bar->getTimerLabel()->getString();
    settings_test::LogCapture log;
    bar->pressPowerTab();
    AddPowerDialog* powerShop = topDialog<AddPowerDialog>();
    ASSERT_NE(powerShop, nullptr);
    // Pressed while the power shop is still open, so two shops now stand above the start dialog.
    bar->pressDiamondTab();
    DiamondsDialog* diamondShop = topDialog<DiamondsDialog>();
    ASSERT_NE(diamondShop, nullptr);
    EXPECT_FALSE(dialog->getContentNode()->isVisible()) << "the start dialog steps aside for the shops";
    // Closed from the top down. The casts give both pointers one common type, which the braced
    // list needs.
    for (DialogLayer* shop : {static_cast<DialogLayer*>(diamondShop), static_cast<DialogLayer*>(powerShop)})
        shop->dismiss(false);
    EXPECT_TRUE(dialog->getContentNode()->isVisible());
}

} // namespace

TEST_F(StageStartTest, StaysWholeOnScreenBelowItsTopBarOnTallAndShortScreens)
{
    for (float height : {1138.f, 960.f}) {
        auto* director = engine::Director::getInstance();
        // The dialog is laid out for the view it finds, so each height gets its own view before
        // the dialog is created.
        director->setOpenGLView(new engine::View("test", engine::Size(640, height)));
        director->getOpenGLView()->setDesignResolutionSize(engine::Size(640, height));
        StageData data = stage(0, 0);
        GameStartLayer* dialog = open(data);
        frames(24);  // opened to its full size
        const engine::Rect box = dialog->getContentNode()->getBoundingBox();
        engine::MenuItem* tab = dialog->getTopBar()->getPowerTab();
        // The tab's own origin is its lower left corner, so in world space its y is the bar's
        // lower edge; y counts up.
        const float barBottom = tab->convertToWorldSpace(engine::Vec2::ZERO).y;
        EXPECT_GE(box.getMinY(), 0) << "screen height " << height;
        EXPECT_LE(box.getMaxY(), barBottom) << "screen height " << height;
        // The next height must start without this dialog, and two frames let the closing finish.
        dialog->dismiss(false);
        frames(2);
    }
}
