// Gift-code results: every row of the table against the player's state, in memory and after a restart.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>

#include "BridgeTestSupport.h"
#include "engine/core/core.h"

namespace {

using bridge_test::Player;
using bridge_test::PlayerTest;

// What a gift code can change.
struct Owned {
    int diamonds = 0, power = 0, powerMax = 0, vip = 0, aimLine = 0, launcher = 0;
    bool allStages = false;
    std::array<int, 3> props{};
    std::array<bool, 3> charUnlocked{};
    std::array<int, 3> charLevel{};
    std::array<bool, 5> petUnlocked{};
    std::array<int, 5> petLevel{};
    int usedPet = -1;

    // All thirteen fields are compared, so a code that changes something its row does not mention
    // fails too. A field added to Owned has to be filled in owned() and compared here, or changes
    // to it go unnoticed.
    bool operator==(const Owned& o) const
    {
        return diamonds == o.diamonds && power == o.power && powerMax == o.powerMax && vip == o.vip &&
               aimLine == o.aimLine && launcher == o.launcher && allStages == o.allStages && props == o.props &&
               charUnlocked == o.charUnlocked && charLevel == o.charLevel && petUnlocked == o.petUnlocked &&
               petLevel == o.petLevel && usedPet == o.usedPet;
    }
};

// GoogleTest finds this function by argument-dependent lookup when an EXPECT_EQ on Owned fails, so
// it has to stay in the same namespace as Owned. Characters and pets print as U or L for unlocked
// or locked, followed by the level: "U3" is unlocked at level 3.
void PrintTo(const Owned& o, std::ostream* os)
{
    *os << "diamonds " << o.diamonds << ", power " << o.power << "/" << o.powerMax << ", vip " << o.vip
        << ", aim " << o.aimLine << ", launcher " << o.launcher << ", all stages " << o.allStages << ", props "
        << o.props[0] << "/" << o.props[1] << "/" << o.props[2] << ", chars";
    for (int i = 0; i < 3; ++i) *os << " " << (o.charUnlocked[i] ? "U" : "L") << o.charLevel[i];
    *os << ", pets";
    for (int i = 0; i < 5; ++i) *os << " " << (o.petUnlocked[i] ? "U" : "L") << o.petLevel[i];
    *os << ", used " << o.usedPet;
}

// Copies the state out by value, so a snapshot taken before a call stays as it was while the
// player changes. The objects are fetched from p anew on each call and none are kept, which lets
// the same function serve before and after a restart.
Owned owned(Player& p)
{
    Owned o;
    GameSettings& s = *p.settings;
    o.diamonds = s.getDiamondsCount();
    o.power = p.power->power();
    o.powerMax = p.power->powerMax();
    o.vip = s.getVipLevel();
    // These three are read by their raw storage keys, so the test is tied to the key names as well
    // as to the values.
    o.aimLine = s.getIntForKey("KEY1023");
    o.launcher = s.getIntForKey("KEY1013");
    o.allStages = s.getBoolForKey("KEY5027");
    for (int t = 0; t < 3; ++t) {
        o.props[t] = p.props->getOnePropsNumber(t);
        Charactar* c = p.charactars->getCharactar(t);
        o.charUnlocked[t] = !c->isLocked();
        o.charLevel[t] = c->getLevel();
    }
    for (int i = 0; i < 5; ++i) {
        o.petUnlocked[i] = p.pets->getPet(i)->unlocked;
        o.petLevel[i] = p.pets->getPet(i)->level;
    }
    // The pet in use is stored as an index rather than a pointer, so that snapshots taken on both
    // sides of a restart can be compared.
    o.usedPet = p.pets->getPetIndex(p.pets->getUsedPet());
    return o;
}

// One gift-code result and its effect. The change is applied to a copy of the state before the
// call, so a row states only the difference and does not depend on absolute amounts.
struct Row {
    int kind, type, amount;
    std::function<void(Owned&)> change;
    bool stored = true; // false: the change lasts for this run only
};

// The cap and the power are both set, not added: a player at 5 of 5 who gets level 1 ends at 6 of
// 6. Setting the level outright is right only while the table's VIP rows rise from 1 to 3, since a
// lower code does not take a level away.
void grantVip(Owned& o, int level, int cap, int diamonds, int r, int f, int t)
{
    o.vip = level;
    o.powerMax = o.power = cap;
    o.diamonds += diamonds;
    o.props[0] += r;
    o.props[1] += f;
    o.props[2] += t;
}

// A gifted pet also becomes the one in use. Level 1 holds only for a pet that was not raised
// before, so these rows stand ahead of the setPet rows. The index is captured by value because the
// returned function outlives this call.
std::function<void(Owned&)> grantPet(int index)
{
    return [index](Owned& o) {
        o.petUnlocked[index] = true;
        o.petLevel[index] = 1;
        o.usedPet = index;
    };
}

// Unlike grantPet, this leaves the pet in use alone: after the five gift rows it is pet 4, and it
// must still be pet 4 after these.
std::function<void(Owned&)> setPet(int index, int level)
{
    return [index, level](Owned& o) {
        o.petUnlocked[index] = true;
        o.petLevel[index] = level;
    };
}

// For results that must change nothing: the expected state stays equal to the one before the call.
const auto nothing = [](Owned&) {};

// The order of the rows matters, because the player is carried from one row to the next and each
// row starts from what the earlier ones left.
const std::vector<Row>& table()
{
    // After the VIP 3 row power is 10 of 10, so the row that adds 7 expects 17 of 10, and expects
    // it again after the restart. The type 20 row passes 999 but expects 30 diamonds, so its
    // amount is not what gets added.
    static const std::vector<Row> rows = {
        {1, 1, 50, [](Owned& o) { o.diamonds += 50; }},
        {1, 4, 0, [](Owned& o) { o.charUnlocked[2] = true; }},
        {1, 5, 3, [](Owned& o) { o.charUnlocked[1] = true, o.props[0] += 3; }},
        {1, 6, 2, [](Owned& o) { o.props[0] += 2; }},
        {1, 7, 4, [](Owned& o) { o.props[1] += 4; }},
        {1, 8, 5, [](Owned& o) { o.props[2] += 5; }},
        {1, 11, 0, grantPet(0)},
        {1, 12, 0, grantPet(1)},
        {1, 13, 0, grantPet(2)},
        {1, 14, 0, grantPet(3)},
        {1, 15, 0, grantPet(4)},
        {1, 16, 1, [](Owned& o) { grantVip(o, 1, 6, 20, 2, 1, 3); }},
        {1, 16, 2, [](Owned& o) { grantVip(o, 2, 8, 0, 3, 2, 4); }},
        {1, 16, 3, [](Owned& o) { grantVip(o, 3, 10, 0, 4, 3, 5); }},
        {1, 16, 4, nothing},
        {1, 16, 0, nothing},
        {1, 17, 7, [](Owned& o) { o.power += 7; }}, // past the cap
        {1, 20, 999, [](Owned& o) { o.diamonds += 30; }},
        {1, 21, 0, [](Owned& o) { o.diamonds += 600, o.props[0] += 5, o.props[1] += 5, o.props[2] += 5; }},
        {1, 2, 50, nothing},
        {1, 9, 3, nothing},
        {3, 3, 2, [](Owned& o) { o.charLevel[0] = 2; }, false},
        {3, 4, 3, [](Owned& o) { o.charLevel[2] = 3; }, false},
        {3, 5, 2, [](Owned& o) { o.charLevel[1] = 2; }, false},
        {3, 3, 1, nothing},
        {3, 5, 4, nothing},
        {3, 9, 4, [](Owned& o) { o.aimLine = 4; }},
        {3, 10, 2, [](Owned& o) { o.launcher = 2; }},
        {3, 11, 3, setPet(0, 3)},
        {3, 13, 2, setPet(2, 2)},
        {3, 15, 1, setPet(4, 1)},
        {3, 12, 9, setPet(1, 3)}, // levels stay within 1 to 3
        {3, -1, 0, [](Owned& o) { o.allStages = true; }},
        {3, 1, 50, nothing},
        {2, 1, 50, nothing},
        {0, 1, 50, nothing},
        {-1, 1, 50, nothing},
    };
    return rows;
}

TEST_F(PlayerTest, EveryGiftCodeResultChangesWhatTheTableSaysAndSavesIt)
{
    for (const Row& row : table()) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " type " << row.type << " amount " << row.amount);
        // Taken afresh for each row, since the rows before it have already changed the player.
        Owned before = owned(*player);
        Owned expected = before;
        row.change(expected);

        player->purchase->cdKeyResult(row.kind, row.type, row.amount);
        EXPECT_EQ(owned(*player), expected);

        // The check above sees only memory; this one shows what was saved. A row with stored false
        // must fall back: character 0 reads level 2 right after {3, 3, 2} and its earlier level
        // after the restart, which is also where the next row begins.
        restart();
        EXPECT_EQ(owned(*player), row.stored ? expected : before) << "after a restart";
    }
}

// The counterpart of grantPet's level 1: a pet already at level 3 is not set back, yet the gift
// still makes it the pet in use.
TEST_F(PlayerTest, AGiftedPetThePlayerRaisedKeepsItsLevel)
{
    PetData* pet = player->pets->getPet(1);
    pet->unlocked = true;
    pet->level = 3;
    player->pets->persist();
    player->purchase->cdKeyResult(1, 12, 0);
    EXPECT_EQ(pet->level, 3);
    EXPECT_EQ(player->pets->getUsedPet(), pet);
}

TEST_F(PlayerTest, AVipCodeBelowTheLevelHeldBringsItsGoodsAndFillsThePowerButKeepsTheLevel)
{
    // The second pass covers a repeated code for the very level held, not just a lower one. The
    // player is shared by both passes, so the goods are compared with counts taken inside the
    // loop.
    for (int again : {1, 3}) {
        SCOPED_TRACE(again);
        player->purchase->cdKeyResult(1, 16, 3);
        // Brings power from 10 down to 6, so that the refill can be seen. Without it the check for
        // 10 would pass even if the second code left power alone.
        player->power->decreasePower(4);
        // Read after the VIP 3 code, so its own goods are already in the baseline and only those
        // of the second code are measured.
        int diamonds = player->settings->getDiamondsCount();
        int rainbows = player->props->getOnePropsNumber(0);
        player->purchase->cdKeyResult(1, 16, again);
        EXPECT_EQ(player->settings->getVipLevel(), 3);
        EXPECT_EQ(player->power->powerMax(), 10);
        EXPECT_EQ(player->power->power(), 10);
        // The goods follow the code entered, not the level held: level 1 brings 20 diamonds and 2
        // of prop 0, level 3 brings no diamonds and 4 of prop 0.
        EXPECT_EQ(player->settings->getDiamondsCount(), diamonds + (again == 1 ? 20 : 0));
        EXPECT_EQ(player->props->getOnePropsNumber(0), rainbows + (again == 1 ? 2 : 4));
    }
}

TEST_F(PlayerTest, PowerGrantedPastTheCapIsSpentWithoutRegenerating)
{
    player->purchase->cdKeyResult(1, 17, 3); // 8 of 5
    EXPECT_EQ(player->power->power(), 8);
    EXPECT_EQ(player->power->min(), 0);
    // Spending normally could start the regeneration clock, but 7 is still above the cap of 5, so
    // there is nothing to refill.
    player->power->decreasePower(1);
    EXPECT_EQ(player->power->power(), 7);
    EXPECT_EQ(player->power->min(), 0) << "still above the cap: no clock";
}

// The shell answers on its own thread: the result is logged there and applied on the main thread's next update.
TEST(GiftCodeCrossThread, AResultFromTheShellThreadIsAppliedOnTheMainThread)
{
    settings_test::LogCapture log;
    engine::Director* director = engine::Director::getInstance();
    GameSettings* settings = GameSettings::getInstance();
    int before = settings->getDiamondsCount();
    std::thread shell([] { PurchaseUtil::postCdKeyResult(1, 1, 50); });
    // Joining first makes the next checks independent of timing: the other thread has finished, so
    // an unchanged count means the result is waiting for the main thread.
    shell.join();
    EXPECT_TRUE(log.has("Java_com_zelk_quillotop_GameActivity_cdKeyResult"));
    EXPECT_EQ(settings->getDiamondsCount(), before) << "nothing before the main thread runs";
    director->getScheduler()->update(1.0f / 24);
    EXPECT_EQ(settings->getDiamondsCount(), before + 50);
    // A second update shows that the waiting result was removed when it ran, and is not applied on
    // each frame.
    director->getScheduler()->update(1.0f / 24);
    EXPECT_EQ(settings->getDiamondsCount(), before + 50) << "once";
}

} // namespace
