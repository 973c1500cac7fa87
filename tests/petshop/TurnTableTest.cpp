// The lottery wheel: one free spin per server day whatever the device clock says, 10 diamonds a spin after, the
// prize under the pointer granted and saved once per spin — also when the dialog goes away mid-spin.
#include "petshop/PetshopTestSupport.h"

#include <cmath>
#include <deque>
#include <memory>

#include "services/Platform.h"
#include "support/DatedPlatform.h"
#include "state/Props.h"
#include "ui/TurnTable.h"

namespace {

class TurnTableTest : public petshop_test::PetshopTest {
protected:
    void SetUp() override
    {
        PetshopTest::SetUp();
        serverDay("2026-12-25");
        setDiamonds(0);
        GameSettings::getInstance()->setStringForKey("KEY5007", "", true);
    }
    void TearDown() override
    {
        PetshopTest::TearDown();
        Platform::install(nullptr);
    }
    static void serverDay(const std::string& date, int64_t clock = platform_test::DatedPlatform::CHRISTMAS)
    {
        platform_test::DatedPlatform::install(date, clock);
    }
    /// A wheel whose draws come from the list (then 0).
    TurnTable* open(std::deque<int> draws = {})
    {
        TurnTable* wheel = TurnTable::create(true);
        EXPECT_NE(wheel, nullptr);
        if (!wheel) return nullptr;
        wheel->setRandom(queuedDraws(std::move(draws)));
        wheel->show(true);
        wait(1);
        return wheel;
    }
    /// Spins and lets the wheel stop and the prize burst end.
    static void spinToTheEnd(TurnTable* wheel)
    {
        wheel->onSpin();
        wait(12);
    }
    static int props(int type) { return PropsManager::getInstance()->getOnePropsNumber(type); }
};

// Draw for 10 diamonds (index 3): b = 30, then c and the sign.
const std::deque<int> kTenDiamonds = {30, 4, 1};

TEST_F(TurnTableTest, TheFirstSpinOfTheServerDayIsFreeTheSecondCostsTen)
{
    setDiamonds(15);
    TurnTable* wheel = open({30, 4, 1, 30, 4, 1});
    ASSERT_TRUE(wheel->hasFreeSpin());
    spinToTheEnd(wheel);
    EXPECT_EQ(savedDiamonds(), 25);
    EXPECT_EQ(savedString("KEY5007"), "2026-12-25");
    EXPECT_FALSE(wheel->hasFreeSpin());
    spinToTheEnd(wheel);
    EXPECT_EQ(savedDiamonds(), 25);  // paid 10, won 10
    wheel->dismiss(false);

    // A new dialog on the same day has no free spin, even with the device clock a day later.
    serverDay("2026-12-25", 1766620800 + 86400);
    EXPECT_FALSE(open()->hasFreeSpin());
    // A new server day brings a new one; an empty server date none.
    serverDay("2026-12-26");
    EXPECT_TRUE(open()->hasFreeSpin());
    serverDay("");
    EXPECT_FALSE(open()->hasFreeSpin());
}

TEST_F(TurnTableTest, WithoutTheDiamondsTheSpinOpensTheShopAndDoesNotTurn)
{
    GameSettings::getInstance()->setStringForKey("KEY5007", "2026-12-25", true);
    setDiamonds(9);
    TurnTable* wheel = open(kTenDiamonds);
    wheel->onSpin();
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(openShops(), 1);
    EXPECT_EQ(savedDiamonds(), 9);
}

TEST_F(TurnTableTest, EachPrizeIsGrantedOnceAndSavedWhenTheWheelStops)
{
    struct Case {
        std::deque<int> draws;
        int index;
        int diamonds;
        int type;  // props type gained, or -1
    };
    const std::vector<Case> cases = {{{1, 0, 3, 0}, 1, 50, -1}, {{10, 3, 0}, 2, 0, Props::props_tank},
                                     {{30, 3, 0}, 3, 10, -1},   {{50, 3, 0}, 4, 0, Props::props_rainbow},
                                     {{0, 3, 0}, 5, 1, -1},     {{70, 3, 0}, 6, 0, Props::props_fireball},
                                     {{1, 1, 3, 0}, 7, 5, -1},  {{90, 3, 0}, 7, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        GameSettings::getInstance()->setStringForKey("KEY5007", "", true);
        setDiamonds(0);
        const int before = c.type >= 0 ? props(c.type) : 0;
        TurnTable* wheel = open(c.draws);
        wheel->onSpin();
        ASSERT_TRUE(wheel->isSpinning());
        wheel->onSpin();  // ignored while it turns
        wait(1);
        EXPECT_EQ(savedDiamonds(), 0) << "nothing before the wheel stops";
        wait(8);
        EXPECT_EQ(wheel->getResult(), c.index);
        EXPECT_EQ(savedDiamonds(), c.diamonds);
        if (c.type >= 0) {
            EXPECT_EQ(savedProps(c.type), before + 1);
        }
        EXPECT_FALSE(wheel->isShowingPrize());
        wheel->dismiss(false);
        EXPECT_EQ(savedDiamonds(), c.diamonds);
    }
}

TEST_F(TurnTableTest, ClosedWhileTurningThePrizeComesOnceAndTheFreeSpinIsUsed)
{
    TurnTable* wheel = open(kTenDiamonds);
    engine::RefPtr<TurnTable> keep(wheel);
    wheel->onSpin();
    wait(1);
    EXPECT_EQ(savedDiamonds(), 0);
    wheel->dismiss(false);
    EXPECT_EQ(savedDiamonds(), 10);
    EXPECT_EQ(savedString("KEY5007"), "2026-12-25");
    wait(12);
    EXPECT_EQ(savedDiamonds(), 10);
}

TEST_F(TurnTableTest, TheWheelStopsWithThePrizeUnderThePointerSpinAfterSpin)
{
    setDiamonds(100);
    TurnTable* wheel = open({30, 7, 1, 70, 12, 0, 1, 1, 19, 1});
    for (int spin = 0; spin < 3; ++spin) {
        spinToTheEnd(wheel);
        const float stop = std::fmod(std::fmod(wheel->getWheelRotation(), 360) + 360, 360);
        const float expected = std::fmod(360 - std::fmod(wheel->getTargetAngle(), 360) + 360, 360);
        EXPECT_NEAR(std::fmod(stop - expected + 360 + 180, 360) - 180, 0, 0.01f) << spin;
    }
}

TEST_F(TurnTableTest, TheCloseButtonWorksOnlyWhileIdle)
{
    TurnTable* wheel = open(kTenDiamonds);
    engine::RefPtr<TurnTable> keep(wheel);
    wheel->onSpin();
    tapWidget(wheel->getContentNode(), "Image_29/Panel_35/Button_39");
    EXPECT_EQ(wheel->getState(), DialogLayer::state_shown);
    wait(12);
    tapWidget(wheel->getContentNode(), "Image_29/Panel_35/Button_39");
    EXPECT_EQ(wheel->getState(), DialogLayer::state_closing);
}

} // namespace
