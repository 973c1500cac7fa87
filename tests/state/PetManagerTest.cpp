// Pets: the table, the saved pets, the pet in play and the hunts timed by the device clock.
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "engine/core/core.h"
#include "services/LanguageUtil.h"

namespace {

using bridge_test::NOW;
using Status = PetManager::HuntStatus;

// Runs the pets on a device clock that the tests set by hand, so hunts of several hours need no
// waiting. What is left of a hunt follows from that clock, not from the number of ticks. Tests
// that change only the clock and then restart show what happens while the game is closed; those
// that go through pass() show the running game. The recorded platform calls tell which
// notifications were scheduled or cancelled.
class PetManagerTest : public bridge_test::PlayerTest {
protected:
    PetManager& pets() { return *player->pets; }
    PetData* pet(int index) { return pets().getPet(index); }
    void pass(int seconds)
    {
        platform->now += seconds;
        // The argument is 0 because the time gone is taken from the platform clock. The tick makes
        // the manager look at that clock and tell its listeners.
        pets().tick(0);
    }
    void unlock(int index, int level = 1)
    {
        pet(index)->unlocked = true;
        pet(index)->level = level;
        // The fields are set directly, so they have to be saved here or a restart would lose them.
        pets().persist();
    }
    void storePets(const std::string& text)
    {
        player->settings->setStringForKey("KEY5004", text, true);
        // The running manager has already read its pets. Only a new one reads the text just
        // stored.
        restart();
    }
};

TEST_F(PetManagerTest, TheFivePetsComeFromTheTable)
{
    LanguageUtil* texts = LanguageUtil::getInstance();
    const struct {
        const char* prefix;
        int type;
        const char* cardKey;
        std::array<int, 3> cards;
        int price;
        std::array<int, 3> skill;
        std::array<int, 3> hunt;
        int instant;
    } table[] = {
        {"p1", 0, "KEY1018", {1, 10, 20}, 2, {6, 8, 30}, {14400, 12600, 10800}, 5},
        {"p2", 3, "KEY1019", {3, 15, 30}, 3, {1, 2, 3}, {14400, 10800, 7200}, 5},
        {"p3", 2, "KEY1020", {5, 30, 40}, 4, {1, 2, 3}, {18000, 14400, 12600}, 8},
        {"p4", 1, "KEY1021", {8, 40, 50}, 5, {1, 2, 3}, {18000, 14400, 10800}, 8},
        {"p5", 4, "KEY1022", {10, 50, 100}, 6, {1, 2, 3}, {14400, 10800, 7200}, 10},
    };
    // Asserted before the loop, which dereferences every pet without a check of its own.
    ASSERT_EQ(pets().getPets().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& row = table[i];
        const PetData& p = *pet(i);
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(p.prefix, row.prefix);
        EXPECT_EQ(p.type, row.type);
        EXPECT_EQ(p.cardsPerLevel, row.cards);
        EXPECT_EQ(p.cardPrice, row.price);
        EXPECT_EQ(p.skillValues, row.skill);
        EXPECT_EQ(p.skillCharge, (std::array<int, 4>{2000, 2000, 2000, 2000}));
        EXPECT_EQ(p.huntTime, row.hunt);
        EXPECT_EQ(p.instantHuntCards, row.instant);
        std::string prefix = row.prefix;
        EXPECT_EQ(p.name, texts->getLocalizedString(prefix + "_nm"));
        EXPECT_FALSE(p.name.empty());
        EXPECT_EQ(p.skillName, texts->getLocalizedString(prefix + "_sk"));
        EXPECT_EQ(p.skillDesc, texts->getLocalizedString(prefix + "_sk_ds"));
        // Index 2 holds the text whose key ends in _lv4, so index and key number are not the same.
        EXPECT_EQ(p.levelTexts[2], texts->getLocalizedString(prefix + "_lv4"));
        // The type selects the card key.
        player->settings->setNumbersOfPetCard(p.type, 10 + i);
        // Type and index differ. The pet at index 1 has type 3 and is given 11 cards, which must
        // turn up under KEY1019.
        EXPECT_EQ(player->settings->getIntForKey(row.cardKey), 10 + i);
        EXPECT_FALSE(p.unlocked);
        EXPECT_EQ(p.level, 1);
        EXPECT_TRUE(pets().getHuntStatus(&p).idle());
    }
    EXPECT_EQ(pets().getPet(5), nullptr);
    EXPECT_EQ(pets().getPet(-1), nullptr);
    EXPECT_EQ(pets().getUsedPet(), nullptr);
}

TEST_F(PetManagerTest, PetsAreSavedAsOneCompactJsonText)
{
    unlock(2, 3);
    pets().setUsedPet(pet(2));
    // The exact text is compared, so a new field, another key order or added spaces would fail
    // here. All five pets are written, locked ones too, and upidx is the index of the pet in play.
    EXPECT_EQ(player->settings->getStringForKey("KEY5004"),
              R"({"pets":[{"hs":false,"ht":0,"lv":1,"ul":false},{"hs":false,"ht":0,"lv":1,"ul":false},)"
              R"({"hs":false,"ht":0,"lv":3,"ul":true},{"hs":false,"ht":0,"lv":1,"ul":false},)"
              R"({"hs":false,"ht":0,"lv":1,"ul":false}],"seen":1700000000,"upidx":2,"v":0})");
    restart();
    EXPECT_EQ(pets().getUsedPet(), pet(2));
    EXPECT_TRUE(pet(2)->unlocked);
    EXPECT_EQ(pet(2)->level, 3);
}

TEST_F(PetManagerTest, SavedPetsBeyondFiveAreIgnoredAndBadOnesReadDefaults)
{
    // Seven entries for five pets, so the last two are dropped. An empty entry reads as a locked
    // pet of level 1, and a lone "ul" as an unlocked one of level 1.
    storePets(R"({"v":0,"upidx":4,"pets":[{"ul":true,"lv":2,"ht":5,"hs":false},{"ul":true},{},{},
                 {"ul":true,"lv":3},{"ul":true,"lv":3},{"ul":true,"lv":3}]})");
    EXPECT_EQ(pets().getUsedPet(), pet(4));
    EXPECT_EQ(pet(0)->level, 2);
    EXPECT_EQ(pet(0)->huntStart, 5);
    EXPECT_TRUE(pet(1)->unlocked);
    EXPECT_EQ(pet(1)->level, 1);
    EXPECT_FALSE(pet(2)->unlocked);
    EXPECT_EQ(pet(4)->level, 3);

    // In turn: text that is cut off, an array at the top, an index out of range with pets as an
    // object, and fields of the wrong type with level 7. None may leave a pet in play or unlocked,
    // nor a level above 3.
    const char* broken[] = {"{", "[]", R"({"upidx":9,"pets":{"ul":true}})", R"({"upidx":"1","pets":[{"ul":1,"lv":7}]})"};
    for (const char* text : broken) {
        storePets(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(pets().getUsedPet(), nullptr);
        EXPECT_FALSE(pet(0)->unlocked);
        EXPECT_LE(pet(0)->level, 3);
    }
}

TEST_F(PetManagerTest, ThePetInPlayChangesOnlyForAnotherOfTheFive)
{
    pets().setUsedPet(pet(3));
    EXPECT_EQ(pets().getUsedPet(), pet(3));
    // A copy has the same contents but another address. Pets are told apart by address, so it
    // counts as none of the five and gets index -1.
    PetData stranger = *pet(1);
    pets().setUsedPet(&stranger);
    // Null does not clear the choice, so pet 3 stays in play.
    pets().setUsedPet(nullptr);
    EXPECT_EQ(pets().getUsedPet(), pet(3));
    EXPECT_EQ(pets().getPetIndex(&stranger), -1);
    EXPECT_EQ(pets().getPetIndex(pet(4)), 4);
}

TEST_F(PetManagerTest, ALevelOneHuntOfTheFirstPetLastsFourHours)
{
    unlock(0);
    std::vector<Status> heard;
    // Registered before the start, so the first status heard is the full four hours.
    pets().onPetHuntStatusChanged(pet(0), [&](int h, int m, int s) { heard.push_back({h, m, s}); });
    platform->calls.clear();
    pets().startHunt(pet(0));
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{4, 0, 0}));
    ASSERT_EQ(platform->calls.size(), 1u);
    // The call carries the pet's index, the title, the content with %s replaced by the pet's name,
    // and the seconds until the end, 4 * 3600 = 14400.
    EXPECT_EQ(platform->calls[0], "schedulePetNotification 0 " +
                                      LanguageUtil::getInstance()->getLocalizedString("hunt_ntf_title") + " | " +
                                      [&] {
                                          std::string text =
                                              LanguageUtil::getInstance()->getLocalizedString("hunt_ntf_content");
                                          return text.replace(text.find("%s"), 2, pet(0)->name);
                                      }() + " | 14400");
    pass(1);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{3, 59, 59}));
    // 1 + 14399 = 14400, so the hunt is over exactly when its time is reached, not a second later.
    pass(14399);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{0, 0, 0}));
    EXPECT_TRUE(pets().canFinishHunt());
    EXPECT_EQ(heard, (std::vector<Status>{{4, 0, 0}, {3, 59, 59}, {0, 0, 0}}));
    pass(100);
    EXPECT_EQ(heard.size(), 3u) << "told only of changes";

    // A hunt at 0:00:00 is over but not idle. It stays that way until it is finished here, and
    // only then can the pet rest or start again.
    pets().finishHunt(pet(0));
    EXPECT_TRUE(pets().getHuntStatus(pet(0)).idle());
    EXPECT_FALSE(pets().canFinishHunt());
    EXPECT_FALSE(pet(0)->hunting);
}

TEST_F(PetManagerTest, HuntsRunOnWhileTheGameIsClosed)
{
    unlock(4, 2); // 10800 s at level 2
    pets().startHunt(pet(4));
    // Only the clock moves, without a tick, as when the game is closed. 3725 of 10800 s are gone
    // and 7075 are left, which is 1:57:55.
    platform->now += 3600 + 120 + 5;
    restart();
    EXPECT_EQ(pets().getHuntStatus(pet(4)), (Status{1, 57, 55}));
}

TEST_F(PetManagerTest, AClockSetBackNeitherEndsAHuntEarlyNorTakesBackItsProgress)
{
    unlock(0); // 14400 s
    pets().startHunt(pet(0));
    pass(3600);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{3, 0, 0}));
    pass(-7200); // set two hours back: the hunt holds where it was
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{3, 0, 0}));
    // The clock is now 3660 s past the start and had already reached 3600, so 60 new seconds
    // count. 14400 - 3660 = 10740 s, or 2:59:00.
    pass(7200 + 60); // and set right again: only the real minute counts
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{2, 59, 0}));
    // Saved by the auto-save, closed, and opened with the clock set back a day: the hunt is still there with what
    // it ran.
    player->settings->saveIfDirty();
    // By the clock the hunt now starts in the future, so the 3660 s it has run can only come from
    // the save.
    platform->now -= 86400;
    restart();
    EXPECT_TRUE(pet(0)->hunting);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{2, 59, 0}));
}

TEST_F(PetManagerTest, AClockBehindTheServersDayCountsFromThatDay)
{
    unlock(0);
    platform->serverDate = "2023-11-15"; // the device clock still shows the evening before
    pets().startHunt(pet(0));
    // Midnight of the server's day, in UTC seconds. It is later than the device clock, so it
    // becomes the start.
    EXPECT_EQ(pet(0)->huntStart, 1700006400);
    platform->serverDate = "not a date";
    // A date that cannot be read gives no day to count from, which leaves the device clock alone.
    // That clock is still before the start, so no time has gone and the full four hours remain.
    pass(60);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{4, 0, 0})) << "the device is still behind that day's start";
}

TEST_F(PetManagerTest, FinishingNeedsAnEndedHuntAndForcingNeedsARunningOne)
{
    unlock(1);
    // There is no hunt to force yet, so the pet stays idle.
    pets().forceFinishHunt(pet(1));
    EXPECT_TRUE(pets().getHuntStatus(pet(1)).idle());
    pets().startHunt(pet(1));
    pets().finishHunt(pet(1));
    EXPECT_EQ(pets().getHuntStatus(pet(1)), (Status{4, 0, 0})) << "finishing a running hunt does nothing";

    platform->calls.clear();
    pets().forceFinishHunt(pet(1));
    EXPECT_EQ(pets().getHuntStatus(pet(1)), (Status{0, 0, 0}));
    // Forcing the end also takes back the notification scheduled for pet 1, which would otherwise
    // still come at the old time.
    EXPECT_EQ(platform->calls, std::vector<std::string>{"cancelPetNotification 1"});
    restart();
    EXPECT_TRUE(pets().getHuntStatus(pet(1)).over()) << "the forced end is saved with the cards paid for it";
    // Forcing a hunt that is already over does not disturb it, and finishing still brings the pet
    // back to idle.
    pets().forceFinishHunt(pet(1));
    pets().finishHunt(pet(1));
    EXPECT_TRUE(pets().getHuntStatus(pet(1)).idle());
}

TEST_F(PetManagerTest, StartingAgainAnnouncesOnlyTheTimeLeft)
{
    unlock(3, 3); // 10800 s
    pets().startHunt(pet(3));
    // 10800 - 800 = 10000 s are left, or 2:46:40. Starting again has to announce that number and
    // not the full 10800.
    pass(800);
    platform->calls.clear();
    pets().startHunt(pet(3));
    EXPECT_EQ(pets().getHuntStatus(pet(3)), (Status{2, 46, 40})) << "the running hunt goes on";
    ASSERT_EQ(platform->calls.size(), 1u);
    EXPECT_NE(platform->calls[0].find(" | 10000"), std::string::npos) << platform->calls[0];
    pass(10000);
    platform->calls.clear();
    // The hunt has reached its end but was not finished, so starting neither begins a new one nor
    // schedules anything. finishHunt has to come first.
    pets().startHunt(pet(3));
    EXPECT_TRUE(pets().getHuntStatus(pet(3)).over());
    EXPECT_TRUE(platform->calls.empty()) << "a hunt that is over is not announced again";
}

TEST_F(PetManagerTest, LockedPetsShowNoHuntAndTheClockRunsOnTheEngine)
{
    // Pet 2 was never unlocked, so the start is refused.
    pets().startHunt(pet(2));
    EXPECT_TRUE(pets().getHuntStatus(pet(2)).idle());
    unlock(0);
    pets().startHunt(pet(0));
    platform->now += 2;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // No tick is called by hand, so the engine's scheduler has to do it. It moves on by one second
    // while the platform clock moved by two, and the two seconds are what count.
    for (int f = 0; f < 24; ++f) scheduler->update(1.0f / 24);
    EXPECT_EQ(pets().getHuntStatus(pet(0)), (Status{3, 59, 58}));
}

} // namespace
