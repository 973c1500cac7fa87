// Power: spending, regeneration by the device clock, the cap, and the listeners.
#include <gtest/gtest.h>

#include <tuple>

#include "bridge/BridgeTestSupport.h"
#include "engine/core/core.h"

namespace {

using bridge_test::NOW;

// One unit of power comes back per 1200 seconds of device time, and the tests prove it by moving
// the fake clock and comparing power with the minutes and seconds left. The saved time stamp marks
// where the running interval began, so the countdown is 1200 minus the clock's distance from it. A
// test either plays on from a fresh install or calls startWith() to plant saved values and
// restart. After that, pass() moves the clock and the scheduler together, while a direct tick(0)
// makes the manager look at a changed clock at once. At the cap the countdown reads 0:00.
class PowerManagerTest : public bridge_test::PlayerTest {
protected:
    // Looked up through player at each call, so no test holds a reference across restart().
    PowerManager& power() { return *player->power; }
    GameSettings& settings() { return *player->settings; }
    /// Lets whole seconds pass on the device clock and the engine's.
    void pass(int seconds)
    {
        // The clock moves before the 24 updates that make up one engine second, so the tick
        // falling in that second already sees the new time. With the order reversed, pass(1) would
        // show the countdown one second late.
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        for (int s = 0; s < seconds; ++s) {
            platform->now += 1;
            for (int f = 0; f < 24; ++f) scheduler->update(1.0f / 24);
        }
    }
    /// Stores power and time stamp as an earlier run left them, then starts again.
    void startWith(int stored, int64_t stamp, int cap = 5)
    {
        // The values must be saved before restart(), because the start is what reads them back and
        // grants the units due. The stamp is narrowed to int, so it has to fit one.
        settings().setPowerMax(cap, false);
        settings().setPower(stored, false);
        settings().setPowerTimestamp(static_cast<int>(stamp), false);
        settings().save();
        restart();
    }
    std::tuple<int, int, int> shown() { return {power().power(), power().min(), power().sec()}; }
};

TEST_F(PowerManagerTest, AFreshInstallIsFullAndTheClockIdle)
{
    EXPECT_EQ(shown(), std::make_tuple(5, 0, 0));
    EXPECT_EQ(power().powerMax(), 5);
}

TEST_F(PowerManagerTest, StartingAGameAtTheCapStartsTheClock)
{
    // Leaving the cap is what stamps the start of an interval: power goes from 5 to 4 and a full
    // 20:00 begins at NOW.
    power().decreasePower(1);
    EXPECT_EQ(shown(), std::make_tuple(4, 20, 0));
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
    pass(1);
    EXPECT_EQ(shown(), std::make_tuple(4, 19, 59));
    restart();
    EXPECT_EQ(power().power(), 4) << "spending is saved";
    // A second has passed, yet the stamp is still NOW: ticking only reads it, and the restart does
    // not move it while no unit is due.
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
}

TEST_F(PowerManagerTest, SpendingBelowTheCapKeepsTheRunningClock)
{
    // 600 of the 1200 seconds are gone, which leaves 10:00. Spending from 4 to 3 must not restamp,
    // or the player would lose those ten minutes.
    startWith(4, NOW - 600);
    EXPECT_EQ(shown(), std::make_tuple(4, 10, 0));
    power().decreasePower(1);
    EXPECT_EQ(shown(), std::make_tuple(3, 10, 0));
    EXPECT_EQ(settings().getPowerTimestamp(), NOW - 600);
}

TEST_F(PowerManagerTest, UnitsAccruedWhileAwayAreGrantedUpToTheCap)
{
    // 3000 seconds hold two whole units (2400) and 600 over. Here 3 + 2 lands exactly on the cap,
    // so the countdown goes idle.
    startWith(3, NOW - 3000);
    EXPECT_EQ(shown(), std::make_tuple(5, 0, 0)) << "3 + 2 units";
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
    EXPECT_EQ(settings().getPower(), 5);

    // The same absence from empty gives 2 units. The stamp moves to NOW rather than to NOW - 600,
    // so the wait is 20:00 and not 10:00.
    startWith(0, NOW - 3000);
    EXPECT_EQ(shown(), std::make_tuple(2, 20, 0)) << "what passed beyond the two units is dropped";
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
    // One second short of the interval shows 0:01 with no unit granted; the next second grants it
    // and starts a new 20:00.
    pass(1199);
    EXPECT_EQ(shown(), std::make_tuple(2, 0, 1));
    pass(1);
    EXPECT_EQ(shown(), std::make_tuple(3, 20, 0));
}

TEST_F(PowerManagerTest, AFreshTimeStampOfZeroFillsToTheCap)
{
    // Power 1 lacks four units, and a stamp of zero grants them in one go. The stamp is then
    // replaced by NOW.
    startWith(1, 0);
    EXPECT_EQ(shown(), std::make_tuple(5, 0, 0));
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
}

TEST_F(PowerManagerTest, AClockSetBackRestartsTheIntervalInsteadOfFreezingIt)
{
    // The stamp lies a day ahead, so the time passed is negative. Counted as it stands, the wait
    // would be 86400 + 1200 seconds; instead the stamp is pulled back to NOW.
    startWith(2, NOW + 86400);
    EXPECT_EQ(shown(), std::make_tuple(2, 20, 0));
    EXPECT_EQ(settings().getPowerTimestamp(), NOW);
    pass(1200);
    EXPECT_EQ(power().power(), 3);
}

TEST_F(PowerManagerTest, AClockSetBackWithinTheIntervalOnlyLengthensTheWait)
{
    // 900 seconds passed leave 5:00. After the clock goes back 600, only 300 have passed and 15:00
    // are left, with the stamp unchanged.
    startWith(3, NOW - 900);
    EXPECT_EQ(shown(), std::make_tuple(3, 5, 0));
    platform->now -= 600; // set back, but not past the time stamp
    power().tick(0);
    EXPECT_EQ(shown(), std::make_tuple(3, 15, 0));
    EXPECT_EQ(settings().getPowerTimestamp(), NOW - 900);
    // The clock now stands at NOW - 4200, which is 3300 seconds before the stamp.
    platform->now -= 3600; // now past it: the interval restarts, nothing is granted
    power().tick(0);
    EXPECT_EQ(shown(), std::make_tuple(3, 20, 0));
    pass(1200);
    EXPECT_EQ(power().power(), 4) << "the clock runs on from the new time";
}

TEST_F(PowerManagerTest, WithoutPowerNothingIsSpent)
{
    startWith(0, NOW);
    int calls = 0;
    power().onPowerChanged(this, [&](int, int, int) { ++calls; });
    // At zero the call changes nothing and so tells nobody. Registering does not call the listener
    // either, or calls would not be 0.
    power().decreasePower(1);
    EXPECT_EQ(shown(), std::make_tuple(0, 20, 0));
    EXPECT_EQ(calls, 0);
    power().decreasePower(0);
    EXPECT_EQ(power().power(), 0);
}

TEST_F(PowerManagerTest, IncreasingStopsAtTheCapAndIsSavedAtOnce)
{
    startWith(4, NOW);
    // 4 + 3 is cut to 5, and reaching the cap stops the clock. The store must be clean right after
    // the call, without a save() from the test.
    power().increasePower(3);
    EXPECT_EQ(shown(), std::make_tuple(5, 0, 0));
    EXPECT_FALSE(player->store->isDirty());
    power().increasePower(1);
    EXPECT_EQ(power().power(), 5);
    startWith(1, NOW);
    // 1 + 2 stays below the cap, so the interval begun at NOW runs on.
    power().increasePower(2);
    EXPECT_EQ(shown(), std::make_tuple(3, 20, 0));
    restart();
    EXPECT_EQ(power().power(), 3);
}

TEST_F(PowerManagerTest, RaisingTheCapFillsPowerAtOnceAndSavesBoth)
{
    startWith(2, NOW - 100);
    // The new cap does more than make room: power jumps from 2 to 8 and the running countdown
    // ends.
    power().setPowerMax(8);
    EXPECT_EQ(shown(), std::make_tuple(8, 0, 0));
    restart();
    EXPECT_EQ(power().power(), 8);
    EXPECT_EQ(power().powerMax(), 8);

    // The stored power already equals the new cap: the cap is still written.
    startWith(6, NOW, 5);
    power().setPowerMax(6);
    restart();
    EXPECT_EQ(power().powerMax(), 6);
}

TEST_F(PowerManagerTest, ListenersHearEachChangeOnceAndCanLeave)
{
    std::vector<std::tuple<int, int, int>> heard;
    int other = 0;
    power().onPowerChanged(this, [&](int p, int m, int s) { heard.emplace_back(p, m, s); });
    power().onPowerChanged(&other, [&](int, int, int) {
        ++other;
        // The listener list changes while it is being walked, so the manager has to cope with a
        // removal in the middle of telling. The address of other serves as the key, its value as
        // the count.
        power().onPowerChanged(&other, nullptr); // leaves while being told
    });
    power().decreasePower(1);
    pass(1);
    // Listeners are told only when the power or the countdown differs from what they last heard;
    // the clock has not moved since pass(1).
    power().tick(0); // nothing new
    EXPECT_EQ(heard, (std::vector<std::tuple<int, int, int>>{{4, 20, 0}, {4, 19, 59}}));
    EXPECT_EQ(other, 1);

    // A second registration replaces the first.
    int replaced = 0;
    power().onPowerChanged(this, [&](int, int, int) { ++replaced; });
    pass(1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(heard.size(), 2u);
    power().onPowerChanged(this, nullptr);
    pass(1);
    EXPECT_EQ(replaced, 1);
}

TEST_F(PowerManagerTest, TheClockTicksOnTheEngineEverySecond)
{
    power().decreasePower(2);
    EXPECT_EQ(shown(), std::make_tuple(3, 20, 0));
    // The clock jumps five seconds but the scheduler has not run, so the display keeps 20:00
    // through 23 updates. The 24th completes a second, and the tick reads the real time passed:
    // 19:55, not 19:59.
    platform->now += 5;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (int f = 0; f < 23; ++f) scheduler->update(1.0f / 24);
    EXPECT_EQ(power().sec(), 0) << "not before a whole second";
    scheduler->update(1.0f / 24);
    EXPECT_EQ(shown(), std::make_tuple(3, 19, 55));
}

} // namespace
