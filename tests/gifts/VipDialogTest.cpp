// The VIP page: the daily gift of seven days on the server's date, whatever the device clock says; the three
// levels in turn, each filling power to its cap at once; the diamond offer, changing nothing, when the next level
// is out of reach. After every tap the save file holds exactly what was promised.
#include "petshop/PetshopTestSupport.h"

#include "services/Platform.h"
#include "state/PowerManager.h"
#include "state/Props.h"
#include "support/DatedPlatform.h"
#include "ui/dialogs/VipDialog.h"

namespace {

using platform_test::DatedPlatform;

// Starts each test at VIP level 0 with no goods, a power cap of 5 and the gift counter at 0. The
// tests read the results back by key: KEY5008 holds the level, KEY1005 the gift counter and
// KEY5006 the date of the last gift.
class VipDialogTest : public petshop_test::PetshopTest {
protected:
    void SetUp() override
    {
        PetshopTest::SetUp();
        // The server date, the device clock and the purchase reports all go through this platform,
        // so tests steer and inspect them through the pointer kept here.
        platform = DatedPlatform::install();
        GameSettings* settings = GameSettings::getInstance();
        settings->setVipLevel(0);
        settings->setStringForKey("KEY5006", "", true);
        settings->setContinueCheckinTimes(0);
        // With this flag set the first guide counts as done, so closing the page starts none. The
        // last test clears it on purpose.
        settings->setBoolForKey("KEY2019", true, true);
        for (int type = 0; type < 3; ++type) setProps(type, 0);
        setDiamonds(0);
        PowerManager::getInstance()->setPowerMax(5);
    }
    void TearDown() override
    {
        // The base class tears down first, while the dated platform is still installed. Only then
        // is the platform removed.
        PetshopTest::TearDown();
        Platform::install(nullptr);
    }
    /// A VIP page opened as the map opens it, its opening played.
    engine::RefPtr<VipDialog> open()
    {
        engine::RefPtr<VipDialog> vip(VipDialog::create());
        EXPECT_NE(vip.get(), nullptr);
        if (!vip) return vip;
        vip->show(false);
        wait(1);
        return vip;
    }
    static void setProps(int type, int n)
    {
        PropsManager* props = PropsManager::getInstance();
        props->gainProps(type, n - props->getOnePropsNumber(type));
    }
    static engine::ui::Button* button(VipDialog* vip, const std::string& path)
    {
        // Gives null when the path is missing or leads to some other widget, so callers assert on
        // the result before using it.
        return dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByPath(vip->getContentNode(), path));
    }
    static void collect(VipDialog* vip) { tapWidget(vip->getContentNode(), "Image_108/Panel_133/Button_14"); }
    static void levelUp(VipDialog* vip) { tapWidget(vip->getContentNode(), "Image_108/Button_43"); }
    static void drainPower(int left)
    {
        PowerManager* power = PowerManager::getInstance();
        // decreasePower takes an amount, so the difference is passed: with 8 power and left = 2 it
        // removes 6.
        power->decreasePower(power->power() - left);
    }

    DatedPlatform* platform = nullptr;
};

// The value the counter must hold before the tap, and what that day's gift adds. The goods are for
// that day alone, and the test sums them up.
struct DayCase {
    int counter;
    int rainbow, fireball, diamonds;
};

TEST_F(VipDialogTest, TheDailyGiftCyclesThroughSevenServerDays)
{
    // The eighth entry repeats the first, because after counter 6 the next value is (6 + 1) % 7 =
    // 0.
    const DayCase days[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 0, 5}, {3, 2, 0, 0},
                            {4, 0, 2, 0}, {5, 0, 0, 8}, {6, 0, 0, 10}, {0, 1, 0, 0}};
    int rainbow = 0, fireball = 0, diamonds = 0;
    for (int day = 0; day < static_cast<int>(std::size(days)); ++day) {
        const DayCase& c = days[day];
        // The day is a single digit appended to "0", which suits the eight dates from 01 to 08 but
        // would not go past nine.
        platform->date = "2027-01-0" + std::to_string(day + 1);
        ASSERT_EQ(savedInt("KEY1005"), c.counter) << "day " << day;
        engine::RefPtr<VipDialog> vip = open();
        ASSERT_FALSE(vip->isTakenToday()) << "day " << day;
        collect(vip.get());
        collect(vip.get());  // a double tap
        // Totals are carried across the days, so a double tap that paid twice would still show in
        // later rounds. After all eight they are 4 rainbows, 3 fireballs and 23 diamonds.
        rainbow += c.rainbow;
        fireball += c.fireball;
        diamonds += c.diamonds;
        EXPECT_EQ(savedProps(Props::props_rainbow), rainbow) << "day " << day;
        EXPECT_EQ(savedProps(Props::props_fireball), fireball) << "day " << day;
        EXPECT_EQ(savedDiamonds(), diamonds) << "day " << day;
        EXPECT_EQ(savedInt("KEY1005"), (c.counter + 1) % 7) << "day " << day;
        EXPECT_EQ(savedString("KEY5006"), platform->date);
        vip->dismiss(false);
    }
}

TEST_F(VipDialogTest, DaySevenGivesTenDiamondsAndStartsTheCycleAgain)
{
    // Counter 6 is the last gift of the cycle, so the tap must pay it and wrap the counter to 0.
    GameSettings::getInstance()->setContinueCheckinTimes(6);
    engine::RefPtr<VipDialog> vip = open();
    auto* count = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByPath(vip->getContentNode(), "Image_108/Label_15"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "X10");
    collect(vip.get());
    EXPECT_EQ(savedDiamonds(), 10);
    EXPECT_EQ(savedInt("KEY1005"), 0);
    EXPECT_EQ(count->getString(), "X10") << "the page keeps showing the gift just taken";
}

TEST_F(VipDialogTest, TheSameServerDayTwiceFindsTheGiftTakenWhateverTheDeviceClock)
{
    open()->receiveBtnOnClick();
    const int diamonds = savedDiamonds(), rainbow = savedProps(Props::props_rainbow);
    platform->clock += 3 * 24 * 3600;  // the player moves the device clock on
    engine::RefPtr<VipDialog> again = open();
    EXPECT_TRUE(again->isTakenToday());
    engine::ui::Button* take = button(again.get(), "Image_108/Panel_133/Button_14");
    ASSERT_NE(take, nullptr);
    EXPECT_FALSE(take->isTouchEnabled());
    auto* claimed = engine::ui::Helper::seekWidgetByPath(again->getContentNode(), "Image_108/Image_44");
    ASSERT_NE(claimed, nullptr);
    EXPECT_TRUE(claimed->isVisible()) << "the claimed mark";
    collect(again.get());
    // The disabled button stops only the tap above. Calling the handler directly proves that it
    // refuses by itself.
    again->receiveBtnOnClick();
    EXPECT_EQ(savedDiamonds(), diamonds);
    EXPECT_EQ(savedProps(Props::props_rainbow), rainbow);
    EXPECT_EQ(savedInt("KEY1005"), 1);

    platform->date = "2026-12-26";
    EXPECT_FALSE(open()->isTakenToday()) << "the next server day brings the next gift";
}

TEST_F(VipDialogTest, WithoutAServerDateThereIsNoGift)
{
    platform->date = "";
    engine::RefPtr<VipDialog> vip = open();
    EXPECT_TRUE(vip->isTakenToday());
    // This goes straight to the handler, so the result does not depend on the button being
    // disabled.
    vip->receiveBtnOnClick();
    EXPECT_EQ(savedProps(Props::props_rainbow), 0);
    EXPECT_EQ(savedInt("KEY1005"), 0);
    EXPECT_EQ(savedString("KEY5006"), "");
}

// One row for each raise of the same page. Goods and reports are running totals, not the amounts
// of a single level.
struct LevelCase {
    int level;             // reached by the tap
    int diamondsAfter;     // from 1000 at level 0
    int powerMax;
    int rainbow, fireball, tank;  // owned after it, from none
    std::vector<std::array<int, 4>> reports;
};

TEST_F(VipDialogTest, EachLevelInTurnFillsPowerToItsCapAndBringsItsGoods)
{
    setDiamonds(1000);
    // Level 1 is free and adds 20 diamonds, level 2 takes 100 and level 3 takes 200: 1000, 1020,
    // 920, 720. Each report ends with the price and the diamonds left, and the free level sends
    // none. Rainbows rise by 2, 3 and 4, fireballs by 1, 2 and 3, tanks by 3, 4 and 5.
    const LevelCase levels[] = {
        {1, 1020, 6, 2, 1, 3, {}},
        {2, 920, 8, 5, 3, 7, {{1, 16, 100, 920}}},
        {3, 720, 10, 9, 6, 12, {{1, 16, 100, 920}, {1, 16, 200, 720}}},
    };
    engine::RefPtr<VipDialog> vip = open();
    for (const LevelCase& c : levels) {
        // Power is brought down to 2 before each raise. Otherwise a cap that grew without a refill
        // could not be told from a full one.
        drainPower(2);
        levelUp(vip.get());
        EXPECT_EQ(PowerManager::getInstance()->power(), c.powerMax) << "level " << c.level;
        // Built after the tap in each round, so the stored values are checked as well as the live
        // PowerManager above.
        Saved saved;
        EXPECT_EQ(saved.settings->getVipLevel(), c.level);
        EXPECT_EQ(saved.settings->getPowerMax(), c.powerMax) << "level " << c.level;
        EXPECT_EQ(saved.settings->getPower(), c.powerMax) << "level " << c.level;
        EXPECT_EQ(saved.settings->getDiamondsCount(), c.diamondsAfter) << "level " << c.level;
        EXPECT_EQ(savedProps(Props::props_rainbow), c.rainbow) << "level " << c.level;
        EXPECT_EQ(savedProps(Props::props_fireball), c.fireball) << "level " << c.level;
        EXPECT_EQ(savedProps(Props::props_tank), c.tank) << "level " << c.level;
        EXPECT_EQ(platform->buyLogs, c.reports) << "level " << c.level;
        wait(4);  // the congratulations float away
    }
    engine::ui::Button* up = button(vip.get(), "Image_108/Button_43");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->isVisible()) << "nothing above the diamond level";
    // The button is hidden by now, so the direct call checks that the method itself stops at level
    // 3 and takes no diamonds.
    vip->doLevelUp();
    EXPECT_EQ(savedInt("KEY5008"), 3);
    EXPECT_EQ(savedDiamonds(), 720);
}

// A level out of range in a damaged save reads as the nearest one, as the page shows it: below 0 the free first
// level is still there to take, above the top nothing is.
TEST_F(VipDialogTest, ADamagedLevelReadsAsTheNearestOne)
{
    struct Case {
        int stored;
        int levelAfter, diamondsAfter, powerMax;
    };
    // A stored -1 counts as level 0, so the tap gives the free level: level 1, 20 diamonds, cap 6.
    // A stored 9 counts as the top, so the tap changes nothing, and the 9 itself stays in the
    // save.
    for (const Case& c : {Case{-1, 1, 20, 6}, Case{9, 9, 0, 5}}) {
        SCOPED_TRACE(c.stored);
        GameSettings::getInstance()->setVipLevel(c.stored);
        // Cap and diamonds are set again in each round, because the first one leaves them at 6 and
        // 20.
        PowerManager::getInstance()->setPowerMax(5);
        setDiamonds(0);
        engine::RefPtr<VipDialog> vip = open();
        levelUp(vip.get());
        Saved saved;
        EXPECT_EQ(saved.settings->getVipLevel(), c.levelAfter);
        EXPECT_EQ(saved.settings->getDiamondsCount(), c.diamondsAfter);
        EXPECT_EQ(saved.settings->getPowerMax(), c.powerMax);
        vip->dismiss(false);
    }
}

TEST_F(VipDialogTest, ADoubleTapRaisesOneLevel)
{
    GameSettings::getInstance()->setVipLevel(1);
    setDiamonds(1000);
    engine::RefPtr<VipDialog> vip = open();
    levelUp(vip.get());
    // A second raise would reach level 3 and take another 200, leaving 700 diamonds instead of
    // 900.
    levelUp(vip.get());
    EXPECT_EQ(savedInt("KEY5008"), 2);
    EXPECT_EQ(savedDiamonds(), 900);
}

TEST_F(VipDialogTest, ShortOfDiamondsTheOfferOpensAndNothingChanges)
{
    GameSettings::getInstance()->setVipLevel(1);
    PowerManager::getInstance()->setPowerMax(6);
    // Level 2 takes 100 diamonds, yet 150 is refused here and 250 is accepted further down, so the
    // amount that must be owned is higher than the amount taken.
    setDiamonds(150);
    engine::RefPtr<VipDialog> vip = open();
    levelUp(vip.get());
    EXPECT_EQ(openShops(), 1);
    EXPECT_FALSE(vip->getContentNode()->isVisible()) << "the VIP page steps aside";
    EXPECT_EQ(savedInt("KEY5008"), 1);
    EXPECT_EQ(savedDiamonds(), 150);
    EXPECT_EQ(Saved().settings->getPowerMax(), 6);
    EXPECT_TRUE(platform->buyLogs.empty());
    wait(1);
    DialogLayer* shop = DialogManager::getInstance()->getRunningDialogs().back();
    // The shop is held by a reference because it closes below while the test is still using it.
    engine::RefPtr<DialogLayer> keepShop(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_35/CloseButton");
    wait(1);
    EXPECT_TRUE(vip->getContentNode()->isVisible()) << "and comes back when the offer closes";
    EXPECT_EQ(savedDiamonds(), 150);

    setDiamonds(250);
    // The same page is tapped again without being reopened, so it must look at the current
    // diamonds and not at those it was opened with.
    levelUp(vip.get());
    Saved saved;
    EXPECT_EQ(saved.settings->getVipLevel(), 2);
    EXPECT_EQ(saved.settings->getDiamondsCount(), 150);
    EXPECT_EQ(saved.settings->getPower(), 8);
    EXPECT_EQ(saved.settings->getPowerMax(), 8);
}

TEST_F(VipDialogTest, OpeningMarksTheDayShownAndClosingRunsTheFirstGuideWhileItIsDue)
{
    GameSettings* settings = GameSettings::getInstance();
    // Cleared once before the loop, so it is the first opening that has to set it.
    settings->setBoolForKey("KEY5009", false, true);
    for (bool guideDone : {false, true}) {
        settings->setBoolForKey("KEY2019", guideDone, true);
        int guides = 0;
        engine::RefPtr<VipDialog> vip = open();
        EXPECT_TRUE(savedBool("KEY5009"));
        // The page keeps this callback until it closes, and runs it only while KEY2019 is false.
        // It captures a counter local to the round, so the closing has to finish within the round,
        // which the wait below allows for.
        vip->startZhiYin([&guides] { ++guides; });
        tap(engine::Vec2(4, 4));  // far outside the page
        EXPECT_EQ(vip->getState(), DialogLayer::state_shown) << "an outside touch does not close it";
        tapWidget(vip->getContentNode(), "Image_29/Panel_35/Button_39");
        wait(1);
        EXPECT_EQ(guides, guideDone ? 0 : 1);
    }
}

} // namespace
