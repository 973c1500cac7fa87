// The map's diamond shop and strengthening hub: each pack leaves exactly its diamonds in the save, once per tap and
// never while closing; the hub's cards stay locked until their stage or upgrade and lead to their dialogs once.
#include "petshop/PetshopTestSupport.h"

#include <string>
#include <vector>

#include "state/StageData.h"
#include "state/StageManager.h"
#include "support/LogCapture.h"
#include "ui/ShooterUpgradeDialog.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/ShopMall.h"

namespace {

// Opens one shop per test and holds it in kept, so it can still be questioned after closing. If
// creation fails kept stays empty, which is why the tests assert it before tapping.
class ShopMallTest : public petshop_test::PetshopTest {
protected:
    /// The shop as the map opens it: at once, without the opening scale.
    ShopMall* openShop()
    {
        ShopMall* shop = ShopMall::create();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        kept = shop;
        shop->show(false);
        wait(1);  // the cards have popped in
        return shop;
    }
    void tapPack(int pack) { tapWidget(kept->getContentNode(), "Image_29/Image_30/Button_145_" + std::to_string(pack)); }
    std::string shownCount() const
    {
        // A missing label or one of another type gives an empty string, so a comparison fails
        // instead of crashing.
        auto* count = engine::ui::Helper::seekWidgetByPath(kept->getContentNode(), "Image_29/Image_30/Label_256");
        auto* text = dynamic_cast<engine::ui::Text*>(count);
        return text ? text->getString() : "";
    }

    engine::RefPtr<ShopMall> kept;
};

TEST_F(ShopMallTest, EachPackLeavesExactlyItsDiamondsInTheSave)
{
    setDiamonds(7);
    openShop();
    ASSERT_TRUE(kept);
    EXPECT_EQ(shownCount(), "7");
    int expected = 7;
    for (int pack = 0; pack < 6; ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        tapPack(pack);
        // The running total shows at once if a tap credits the wrong pack or credits one twice.
        expected += ShopMall::PACKS[pack];
        EXPECT_EQ(savedDiamonds(), expected) << "saved at once, read back as after a restart";
        EXPECT_EQ(shownCount(), std::to_string(expected));
        // A tap within this pause is refused, so the next pack has to wait it out.
        wait(ShopMall::PAY_PAUSE);
    }
    // Spelled out in numbers, 1407 in all, so that a changed pack size fails here although the
    // loop follows PACKS.
    EXPECT_EQ(expected, 7 + 20 + 60 + 120 + 240 + 360 + 600);
    EXPECT_EQ(kept->getState(), DialogLayer::state_shown) << "the shop stays open for more";
}

TEST_F(ShopMallTest, ADoubleTapBuysOnceAndATapAfterThePauseBuysAgain)
{
    setDiamonds(0);
    openShop();
    ASSERT_TRUE(kept);
    tapPack(2);
    // Both further taps fall within the pause, and the second is on another card: the pause holds
    // for the whole shop, not for one pack. One pack of 120 is credited.
    tapPack(2);
    tapPack(5);
    EXPECT_EQ(savedDiamonds(), 120);
    wait(ShopMall::PAY_PAUSE);
    tapPack(2);
    EXPECT_EQ(savedDiamonds(), 240);
}

TEST_F(ShopMallTest, NothingIsBoughtWhileClosingOrAfterAnOutsideTouch)
{
    setDiamonds(30);
    openShop();
    ASSERT_TRUE(kept);
    tap(engine::Vec2(4, 4));  // a corner of the screen, far outside the panel
    EXPECT_EQ(kept->getState(), DialogLayer::state_shown) << "an outside touch does not close the shop";
    tapWidget(kept->getContentNode(), "Image_29/Panel_35/Button_39");
    EXPECT_EQ(kept->getState(), DialogLayer::state_closing);
    // Called directly, past the touch handling, so the shop itself must refuse while it closes.
    // The next call uses 6, one beyond the last pack, 5.
    EXPECT_FALSE(kept->onPay(3)) << "a card tapped during the closing animation";
    EXPECT_FALSE(kept->onPay(6));
    wait(1);
    EXPECT_EQ(savedDiamonds(), 30);
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogs().size(), 0u);
}

TEST_F(ShopMallTest, ThePricesFollowThePacks)
{
    openShop();
    ASSERT_TRUE(kept);
    for (int pack = 0; pack < 6; ++pack) {
        // The label is found by name and must contain the price as digits; the text around them is
        // left free.
        auto* price = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(
            kept->getContentNode(), "PriceLabel_" + std::to_string(pack)));
        ASSERT_NE(price, nullptr);
        EXPECT_NE(price->getString().find(std::to_string(ShopMall::PRICES[pack])), std::string::npos) << pack;
        // Prices must rise strictly from pack to pack; the first has none before it to compare
        // with.
        if (pack > 0) {
            EXPECT_GT(ShopMall::PRICES[pack], ShopMall::PRICES[pack - 1]);
        }
    }
}

/// The hub over the campaign, its first two stages and the launcher level set by each case.
class StrengthenHubTest : public petshop_test::PetshopTest {
protected:
    void SetUp() override
    {
        PetshopTest::SetUp();
        // Builds the stage data that openStages changes, so it has to run before a case sets its
        // stages.
        StageManager::getInstance()->init();
    }
    static void openStages(bool first, bool second)
    {
        // Sets the flags straight on the stage data, so a case can also have stage 2 open without
        // stage 1, which playing in order would not give.
        StageManager::getInstance()->getStageData(0, 0)->unlocked = first;
        StageManager::getInstance()->getStageData(0, 1)->unlocked = second;
    }
    static void setLauncherLevel(int level) { GameSettings::getInstance()->setIntForKey("KEY1013", level, false); }
    CQianghuaUpdate* openHub()
    {
        CQianghuaUpdate* hub = CQianghuaUpdate::create();
        EXPECT_NE(hub, nullptr);
        if (!hub) return nullptr;
        kept = hub;
        hub->show(true);
        wait(1);
        return hub;
    }
    void tapCard(const std::string& name) { tapWidget(kept->getContentNode(), "Image_1/Image_6/" + name); }
    static int linesWith(const std::string& text)
    {
        int n = 0;
        // Adds one for a line that contains the text, however often it occurs there.
        for (const std::string& line : settings_test::LogCapture::lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    /// The pet dialogs the pet opener opened.
    static int petOpenings()
    {
        int n = 0;
        for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
            n += dynamic_cast<PetDialog*>(dialog) != nullptr;
        return n;
    }

    // Holds the latest hub, so its state and lock texts can be read after it has closed; opening
    // another replaces it.
    engine::RefPtr<CQianghuaUpdate> kept;
};

// One state of the game and the cards expected to be open in it.
struct HubCase {
    const char* what;
    bool firstOpen, secondOpen;
    int launcherLevel;
    bool petsOpen, upgradeOpen;
};

TEST_F(StrengthenHubTest, EachCardStaysLockedUntilItsStageOrUpgrade)
{
    // The pet card needs both stages open, whatever the launcher level; the upgrade card needs a
    // launcher level of at least 1, whatever the stages. The mixed rows keep one condition from
    // standing in for the other.
    const HubCase cases[] = {
        {"a new player", true, false, 0, false, false},
        {"stage 2 open, never upgraded", true, true, 0, true, false},
        {"upgraded, stage 2 still locked", true, false, 1, false, true},
        {"stage 2 open without stage 1", false, true, 3, false, true},
        {"both", true, true, 6, true, true},
    };
    for (const HubCase& c : cases) {
        SCOPED_TRACE(c.what);
        openStages(c.firstOpen, c.secondOpen);
        setLauncherLevel(c.launcherLevel);
        EXPECT_EQ(CQianghuaUpdate::petsUnlocked(), c.petsOpen);
        EXPECT_EQ(CQianghuaUpdate::upgradeUnlocked(), c.upgradeOpen);
        // Each card gets a hub of its own, because tapping an open card closes the hub.
        for (const char* card : {"Button_7", "Button_7_0"}) {
            const bool pets = std::string(card) == "Button_7";
            const bool open = pets ? c.petsOpen : c.upgradeOpen;
            settings_test::LogCapture log;
            openHub();
            ASSERT_TRUE(kept);
            tapCard(card);
            engine::Label* lock = pets ? kept->getPetsLock() : kept->getUpgradeLock();
            EXPECT_EQ(lock->isVisible(), !open) << card;
            // Read straight after the tap: an open card has started the closing, while a locked
            // one shows its text and leaves the hub up.
            EXPECT_EQ(kept->getState(), open ? DialogLayer::state_closing : DialogLayer::state_shown) << card;
            wait(1);
            if (open && pets) {
                EXPECT_EQ(petOpenings(), 1) << "the pet dialog opens once the hub has closed";
            } else if (open) {
                // This list hides the outer bool of the same name. Anything but exactly one
                // running dialog leaves upgrade null and fails the assertion.
                std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
                auto* upgrade = open.size() == 1 ? dynamic_cast<ShooterUpgradeDialog*>(open[0]) : nullptr;
                ASSERT_NE(upgrade, nullptr) << "the launcher upgrade opens once the hub has closed";
                EXPECT_EQ(upgrade->getMode(), -1);
            } else {
                // The one dialog still running is the hub itself.
                EXPECT_EQ(DialogManager::getInstance()->getRunningDialogs().size(), 1u) << card << " opens nothing";
                EXPECT_EQ(linesWith("FrontEndLinks:"), 0);
            }
            // Clears the dialogs before the next card, since the counts above expect no leftovers.
            for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
                DialogManager::getInstance()->dismissDialog(dialog);
        }
    }
}

TEST_F(StrengthenHubTest, ADoubleTapLeavesOnceAndClosingHidesTheLockTexts)
{
    openStages(true, true);
    setLauncherLevel(2);
    openHub();
    ASSERT_TRUE(kept);
    tapCard("Button_7_0");
    // Both cards are unlocked here, so what must stop these direct calls is that the hub is
    // already leaving. One upgrade dialog and no pet dialog may result.
    kept->onUpgrade();
    kept->onPets();
    wait(1);
    int upgrades = 0;
    for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
        upgrades += dynamic_cast<ShooterUpgradeDialog*>(dialog) != nullptr;
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(DialogManager::getInstance()->getRunningDialogs().size(), 1u) << "no pet dialog either";

    // With both cards locked again, tapping one after the other must leave both texts showing: the
    // second does not replace the first.
    setLauncherLevel(0);
    openStages(true, false);
    openHub();
    tapCard("Button_7");
    tapCard("Button_7_0");
    EXPECT_TRUE(kept->getPetsLock()->isVisible());
    EXPECT_TRUE(kept->getUpgradeLock()->isVisible());
    tap(engine::Vec2(4, 4));
    EXPECT_EQ(kept->getState(), DialogLayer::state_shown) << "an outside touch does not close the hub";
    tapWidget(kept->getContentNode(), "Image_1/Panel_2/Button_4");
    // No time passes after the tap, so the texts must vanish as the closing starts, not when it
    // ends.
    EXPECT_FALSE(kept->getPetsLock()->isVisible());
    EXPECT_FALSE(kept->getUpgradeLock()->isVisible());
    EXPECT_EQ(kept->getState(), DialogLayer::state_closing);
}

} // namespace
