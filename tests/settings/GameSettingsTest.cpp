#include <gtest/gtest.h>

#include <memory>

#include "SettingsTestSupport.h"
#include "services/Platform.h"
#include "state/GameSettings.h"
#include "state/SettingsKeys.h"

namespace {

using settings_test::LogCapture;

// A shell that answers the device questions and keeps a clock the test sets.
class TestPlatform : public Platform {
public:
    // Static because install() takes over the object, so tests change the time without holding a
    // pointer to it. SetUp sets it again, as it would otherwise carry over from the previous test.
    static int64_t now;
    int64_t currentTime() override { return now; }
    std::string getDeviceId() override { return "test-device"; }
    std::string getRunningAppVersion() override { return "2.3.4"; }
};
int64_t TestPlatform::now = 0;

const int64_t kNow = 1700000000; // 2023-11-14 22:13:20 UTC

class GameSettingsTest : public settings_test::SettingsFolderTest {
protected:
    // The platform must be in place before start(), since a first run asks it for the version and
    // the device id.
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        TestPlatform::now = kNow;
        Platform::install(std::make_unique<TestPlatform>());
    }
    // The settings were given a plain pointer to the store, so they go first; the platform is
    // removed once nothing here can ask it for the time.
    void TearDown() override
    {
        settings.reset();
        store.reset();
        Platform::install(nullptr);
        SettingsFolderTest::TearDown();
    }
    // Builds a fresh store and settings from whatever the folder holds at this moment, so a test
    // writes its files before calling it.
    GameSettings& start()
    {
        store = std::make_unique<JsonConfigMan>();
        settings = std::make_unique<GameSettings>(store.get());
        settings->init();
        return *settings;
    }
    /// What a later start of the game would find on disk.
    Json::Value onDisk() const { return readDocument("settings.json"); }

    // Declared before the settings so that, if members are destroyed without TearDown, the store
    // still outlives its user.
    std::unique_ptr<JsonConfigMan> store;
    std::unique_ptr<GameSettings> settings;
};

TEST_F(GameSettingsTest, FreshInstallReadsTheStartingValues)
{
    GameSettings& s = start();
    EXPECT_TRUE(s.isFirstRun());
    EXPECT_EQ(s.getDiamondsCount(), 10);
    EXPECT_EQ(s.getPower(), 5);
    EXPECT_EQ(s.getPowerMax(), 5);
    EXPECT_TRUE(s.getBoolForKey("KEY2000"));
    EXPECT_TRUE(s.getBoolForKey("KEY2001"));
    EXPECT_EQ(s.getLastCheckinTime(), "1970-01-01");
    EXPECT_EQ(s.getLevelOfCharactar(0), 1);
    EXPECT_EQ(s.getLevelOfCharactar(2), 1);
    // The first run records the version and device id at once.
    Json::Value saved = onDisk();
    ASSERT_TRUE(saved.isObject());
    EXPECT_EQ(saved["KEY5000"], "2.3.4");
    EXPECT_EQ(saved["KEY5001"], "test-device");
    // The first-run values were already written by init(), so nothing is left waiting for a save.
    EXPECT_FALSE(store->isDirty());
}

TEST_F(GameSettingsTest, EveryKeyReadsItsDefaultOnAFreshInstall)
{
    GameSettings& s = start();
    // Walks the key table itself, so a key added there is checked here without another line.
    for (const SettingsKey& key : SettingsKeys::all()) {
        if (std::string(key.name) == "KEY5000" || std::string(key.name) == "KEY5001") continue; // set at first run
        switch (key.type) {
        case SettingsKey::type_int:
            EXPECT_EQ(s.getIntForKey(key.name), key.defaultNumber) << key.name;
            // A getter of another type does not convert the default: KEY1001 defaults to 10, yet
            // reads as false through the bool getter instead of true.
            EXPECT_FALSE(s.getBoolForKey(key.name)) << key.name;
            break;
        case SettingsKey::type_bool:
            EXPECT_EQ(s.getBoolForKey(key.name), key.defaultNumber != 0) << key.name;
            EXPECT_EQ(s.getIntForKey(key.name), 0) << key.name;
            break;
        case SettingsKey::type_string:
            EXPECT_EQ(s.getStringForKey(key.name), key.defaultText) << key.name;
            EXPECT_EQ(s.getIntForKey(key.name), 0) << key.name;
            break;
        }
        // The table has int, bool and string keys in this switch, so the float and double getters
        // find no default of their own type and give zero.
        EXPECT_EQ(s.getFloatForKey(key.name), 0.0f) << key.name;
        EXPECT_EQ(s.getDoubleForKey(key.name), 0.0) << key.name;
    }
    EXPECT_EQ(s.getIntForKey("KEY0000"), 0);
    EXPECT_EQ(s.getStringForKey("KEY0000"), "");
}

TEST_F(GameSettingsTest, KeyTableIsSortedAndComplete)
{
    const auto& keys = SettingsKeys::all();
    // The std::string on the left makes this compare text instead of addresses. Strictly less also
    // rules out two entries with the same name.
    for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(std::string(keys[i - 1].name), keys[i].name);
    EXPECT_EQ(keys.size(), 75u); // the original 74 and the game's own colour-blind mode
    ASSERT_NE(SettingsKeys::find("KEY5027"), nullptr);
    ASSERT_NE(SettingsKeys::find("KEY2030"), nullptr);
    EXPECT_EQ(SettingsKeys::find("KEY1006"), nullptr);
    EXPECT_EQ(SettingsKeys::find("KEY5013")->type, SettingsKey::type_bool);
}

TEST_F(GameSettingsTest, ALaterStartIsNoFirstRunAndLogsTheDeviceId)
{
    Json::Value document(Json::objectValue);
    // The stored device id makes this a later start. KEY5000 is left out on purpose, so that a
    // write during init() would show up as a new member on disk.
    document["KEY5001"] = "device-7";
    document["KEY1001"] = 77;
    writeDocument("settings.json", document);
    LogCapture log;
    GameSettings& s = start();
    EXPECT_FALSE(s.isFirstRun());
    EXPECT_TRUE(log.has("DeviceId:device-7"));
    EXPECT_EQ(s.getDiamondsCount(), 77);
    EXPECT_FALSE(onDisk().isMember("KEY5000")) << "nothing written at a normal start";
}

TEST_F(GameSettingsTest, ADamagedFileIsAFirstRun)
{
    writeRaw("settings.json", "garbage");
    GameSettings& s = start();
    EXPECT_TRUE(s.isFirstRun());
    EXPECT_EQ(s.getDiamondsCount(), 10);
    EXPECT_EQ(onDisk()["KEY5000"], "2.3.4");
    // The unreadable bytes are kept under another name, not overwritten by the first-run save.
    EXPECT_EQ(readRaw("settings.damaged"), "garbage");
}

TEST_F(GameSettingsTest, SettingTheSameValueNeitherSavesNorMarksNorNotifies)
{
    GameSettings& s = start();
    int heard = 0;
    s.gsAttachValueChangedCallback("KEY1001", &heard, [&] { ++heard; });
    s.gsAttachValueChangedCallback("KEY2000", &heard, [&] { ++heard; });
    // Adding 0 leaves the count at 10, but the key was not in the file yet, so the default becomes
    // a stored value and the watcher is called.
    s.addDiamonds(0, true);
    EXPECT_TRUE(s.setBoolForKey("KEY2000", true, true));
    EXPECT_EQ(heard, 2) << "a missing key becomes stored";
    // A save would bring the file back.
    engine::FileUtils::getInstance()->removeFile(path("settings.json"));
    // 10 is now the stored value, so even with the save flag set there is no write, no mark and no
    // call.
    EXPECT_FALSE(s.setIntForKey("KEY1001", 10, true));
    s.addDiamonds(0, true);
    EXPECT_FALSE(s.setBoolForKey("KEY2000", true, true));
    EXPECT_FALSE(s.setBoolForKey("KEY2000", true, false));
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(store->isDirty());
    EXPECT_FALSE(exists("settings.json"));
}

TEST_F(GameSettingsTest, AddingFloorsAtZero)
{
    GameSettings& s = start();
    // The starting 10 minus 100 gives 0, not -90.
    s.addDiamonds(-100, true);
    EXPECT_EQ(s.getDiamondsCount(), 0);
    EXPECT_EQ(onDisk()["KEY1001"], 0);
    // The longer overload adds its first argument; the 1 and 2 do not enter the sum, 0 + 25.
    s.addDiamonds(25, 1, 2, true);
    EXPECT_EQ(s.getDiamondsCount(), 25);
    s.addDiamonds(-5, false);
    EXPECT_EQ(s.getDiamondsCount(), 20);
    EXPECT_TRUE(store->isDirty());
    // 5 - 9 is floored at 0, so the next addition starts from there and gives 7, above the cap of
    // 5.
    s.addPower(-9, false);
    EXPECT_EQ(s.getPower(), 0);
    s.addPower(7, true);
    EXPECT_EQ(onDisk()["KEY1002"], 7) << "it may exceed the cap";
}

TEST_F(GameSettingsTest, WatchersHearTheirKeyOnlyUntilTheyDetach)
{
    GameSettings& s = start();
    std::vector<std::string> heard;
    int counter = 0, other = 0;
    // The owner is just an address used as an identity; the integers behind counter and other are
    // not read or changed.
    s.gsAttachValueChangedCallback("KEY1001", &counter, [&] { heard.push_back("counter"); });
    s.gsAttachValueChangedCallback("KEY1002", &other, [&] { heard.push_back("other"); });
    s.addDiamonds(3, false);
    s.setPower(2, false);
    // No watcher is attached to KEY5003, so this change must add nothing to the list.
    s.setStringForKey("KEY5003", "x", false);
    EXPECT_EQ(heard, (std::vector<std::string>{"counter", "other"}));

    // Same owner and key again: replaced, not doubled. Another key string of the same text still matches.
    s.gsAttachValueChangedCallback("KEY1001", &counter, [&] { heard.push_back("counter2"); });
    std::string key = std::string("KEY") + "1001";
    heard.clear();
    s.setIntForKey(key, 1, false);
    EXPECT_EQ(heard, std::vector<std::string>{"counter2"});

    // Detaching names the owner and no key. The watcher of the other owner stays attached, as the
    // last check shows.
    s.gsDetachValueChangedCallback(&counter);
    heard.clear();
    s.addDiamonds(3, false);
    s.setPower(4, false);
    EXPECT_EQ(heard, std::vector<std::string>{"other"});
}

TEST_F(GameSettingsTest, WatchersAreCalledInOwnerOrderAndMayDetachWhileCalled)
{
    GameSettings& s = start();
    int owners[3];
    std::vector<int> heard;
    // Attached as 2, 0, 1 so that owner order can be told from attaching order: the array's
    // addresses rise with the index.
    s.gsAttachValueChangedCallback("KEY1001", &owners[2], [&] { heard.push_back(2); });
    s.gsAttachValueChangedCallback("KEY1001", &owners[0], [&] {
        heard.push_back(0);
        // Removes the entry whose callback is running; the walk over the watchers must survive
        // that and still reach owner 2.
        s.gsDetachValueChangedCallback(&owners[0]);
    });
    s.gsAttachValueChangedCallback("KEY1001", &owners[1], [&] { heard.push_back(1); });
    // An empty callback for the same key and owner replaces the earlier one, so owner 1 is not
    // heard at all.
    s.gsAttachValueChangedCallback("KEY1001", &owners[1], nullptr);
    s.addDiamonds(1, false);
    s.addDiamonds(1, false);
    // The first change reaches 0 and then 2; by the second, owner 0 has detached itself and 2 is
    // left alone.
    EXPECT_EQ(heard, (std::vector<int>{0, 2, 2}));
}

// One row pairs the number passed to an accessor with the key it must use. The pairs are spelled
// out because the keys do not follow the numbers: levels 0, 1 and 2 use KEY1012, KEY1010 and
// KEY1011.
struct KeyedAccessor {
    const char* name;
    int type;
    const char* key;
};
// Test names already say the case; keep the log free of raw bytes.
void PrintTo(const KeyedAccessor& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the plain fixture by a second base, which leaves GameSettingsTest usable
// with TEST_F.
class GameSettingsCharactar : public GameSettingsTest, public ::testing::WithParamInterface<KeyedAccessor> {};

TEST_P(GameSettingsCharactar, LevelAndLockUseTheirKeysAndSaveAtOnce)
{
    GameSettings& s = start();
    const KeyedAccessor& p = GetParam();
    s.setLevelOfCharactar(p.type, 3);
    // Read from disk with no save() in between, which is what shows that the setter saves by
    // itself.
    EXPECT_EQ(onDisk()[p.key], 3);
    EXPECT_EQ(s.getLevelOfCharactar(p.type), 3);
    s.setLevelOfCharactar(p.type, 0);
    EXPECT_EQ(s.getLevelOfCharactar(p.type), 1) << "a stored 0 reads as 1";
}

INSTANTIATE_TEST_SUITE_P(Types, GameSettingsCharactar,
                         ::testing::Values(KeyedAccessor{"Zero", 0, "KEY1012"}, KeyedAccessor{"One", 1, "KEY1010"},
                                           KeyedAccessor{"Two", 2, "KEY1011"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own, because an instantiation applies to every TEST_P of its fixture and the
// lock keys differ from the level keys.
class GameSettingsLock : public GameSettingsTest, public ::testing::WithParamInterface<KeyedAccessor> {};

TEST_P(GameSettingsLock, UsesItsKeyAndSavesAtOnce)
{
    GameSettings& s = start();
    s.setLockStatusOfCharactar(GetParam().type, 1);
    EXPECT_EQ(onDisk()[GetParam().key], 1);
    EXPECT_EQ(s.getLockStatusOfCharactar(GetParam().type), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, GameSettingsLock,
                         ::testing::Values(KeyedAccessor{"Zero", 0, "KEY1016"}, KeyedAccessor{"One", 1, "KEY1014"},
                                           KeyedAccessor{"Two", 2, "KEY1015"}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameSettingsPetCard : public GameSettingsTest, public ::testing::WithParamInterface<KeyedAccessor> {};

TEST_P(GameSettingsPetCard, UsesItsKeyAndSavesAtOnce)
{
    GameSettings& s = start();
    s.setNumbersOfPetCard(GetParam().type, 6);
    EXPECT_EQ(onDisk()[GetParam().key], 6);
    EXPECT_EQ(s.getNumbersOfPetCard(GetParam().type), 6);
}

// The order is again not the numeric one: 1 uses KEY1021 and 3 uses KEY1019. Type 9 has no key of
// its own and falls back to KEY1018, the key of type 0.
INSTANTIATE_TEST_SUITE_P(Types, GameSettingsPetCard,
                         ::testing::Values(KeyedAccessor{"Zero", 0, "KEY1018"}, KeyedAccessor{"One", 1, "KEY1021"},
                                           KeyedAccessor{"Two", 2, "KEY1020"}, KeyedAccessor{"Three", 3, "KEY1019"},
                                           KeyedAccessor{"Four", 4, "KEY1022"}, KeyedAccessor{"Other", 9, "KEY1018"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSettingsTest, NamedAccessorsSaveAsTheySay)
{
    GameSettings& s = start();
    s.setPower(3, false);
    s.setPowerMax(8, false);
    s.setPowerTimestamp(1700000000, false);
    EXPECT_TRUE(store->isDirty());
    // The three setters above were told not to save, so their values exist only in memory so far.
    EXPECT_FALSE(onDisk().isMember("KEY1002"));
    // Takes no save flag and writes at once. A save writes the whole document, so the three
    // waiting values go to disk with it.
    s.setContinueCheckinTimes(4);
    s.setLastCheckinTime("2020-02-02");
    s.setLastGetCheckRewardTime("2020-02-03");
    s.setLastAutoShowVip("2020-02-04");
    s.setLastTurnTableTime("1700000001");
    s.setLastUsedCharactar(2);
    s.setVipLevel(3);
    s.setIsShowVip(true);
    Json::Value saved = onDisk();
    EXPECT_EQ(saved["KEY1002"], 3) << "carried by the next save";
    EXPECT_EQ(saved["KEY1004"], 8);
    EXPECT_EQ(saved["KEY1003"], 1700000000);
    EXPECT_EQ(saved["KEY1005"], 4);
    EXPECT_EQ(saved["KEY5002"], "2020-02-02");
    EXPECT_EQ(saved["KEY5005"], "2020-02-03");
    EXPECT_EQ(saved["KEY5006"], "2020-02-04");
    // This time is kept as text, unlike the number under KEY1003 above.
    EXPECT_EQ(saved["KEY5007"], "1700000001");
    EXPECT_EQ(saved["KEY1017"], 2);
    EXPECT_EQ(saved["KEY5008"], 3);
    EXPECT_EQ(saved["KEY5009"], true);
    EXPECT_EQ(s.getPowerTimestamp(), 1700000000);
    EXPECT_EQ(s.getContinueCheckinTimes(), 4);
    EXPECT_EQ(s.getLastGetCheckRewardTime(), "2020-02-03");
    EXPECT_EQ(s.getLastTurnTableTime(), "1700000001");
    EXPECT_EQ(s.getLastUsedCharactar(), 2);
    EXPECT_EQ(s.getVipLevel(), 3);
    EXPECT_TRUE(s.getIsShowVip());
}

TEST_F(GameSettingsTest, TodaysDatesCompareWithTheUtcDate)
{
    GameSettings& s = start();
    EXPECT_FALSE(s.hasTodayGetReward());
    EXPECT_FALSE(s.hasTodayAutoShowCheckin());
    s.setLastGetCheckRewardTime("2023-11-14");
    // The clock stands at kNow, whose UTC date is the 2023-11-14 just stored.
    EXPECT_TRUE(s.hasTodayGetReward());
    s.markedTodayHasAutoShowedCheckin();
    EXPECT_TRUE(s.hasTodayAutoShowCheckin());
    EXPECT_EQ(s.getLastAutoShowVip(), "2023-11-14") << "one key for both";
    EXPECT_EQ(onDisk()["KEY5006"], "2023-11-14");
    // 22:13:20 plus two hours is 00:13:20 on the 15th, so both stored dates stop matching without
    // any change to the settings.
    TestPlatform::now = kNow + 2 * 3600; // past midnight UTC
    EXPECT_FALSE(s.hasTodayGetReward());
    EXPECT_FALSE(s.hasTodayAutoShowCheckin());
}

TEST_F(GameSettingsTest, AutoSaveTickSkipsOnlyAfterARecentSave)
{
    GameSettings& s = start();
    LogCapture log;
    // No save has happened yet, so the last save time is 0 and 1000 seconds count as long ago: the
    // tick runs and logs, but a clean store leaves the time at 0.
    s.onAutoSaveTimer(1000);
    EXPECT_TRUE(log.has("====GameSettings auto saving...."));
    EXPECT_EQ(s.getLastSaveTime(), 0) << "nothing to save";

    s.setPower(2, false);
    s.onAutoSaveTimer(1000);
    EXPECT_FALSE(store->isDirty());
    EXPECT_EQ(onDisk()["KEY1002"], 2);
    int64_t saved = s.getLastSaveTime();
    EXPECT_GT(saved, 0);

    // The time passed to the tick, in seconds after the last save, and whether it should save
    // then.
    struct Case {
        int64_t after;
        bool saves;
    };
    int power = 10;
    // Only 1 to 89 seconds after a save count as recent. 90 is a full interval and saves; 0 and -5
    // save as well, so a clock that was set back does not hold up saving.
    for (Case c : {Case{1, false}, Case{89, false}, Case{90, true}, Case{0, true}, Case{-5, true}}) {
        // A new number each round, because setting the stored value again would not mark the store
        // dirty.
        s.setPower(++power, false);
        // Drops the line logged by an earlier round, which would make a skipped tick look like one
        // that ran.
        log.lines().clear();
        s.onAutoSaveTimer(s.getLastSaveTime() + c.after);
        EXPECT_EQ(!store->isDirty(), c.saves) << c.after;
        EXPECT_EQ(log.has("====GameSettings auto saving...."), c.saves) << c.after;
        s.save(); // the next case measures from a save made now
    }
}

TEST_F(GameSettingsTest, AutoSaveIntervalCanChange)
{
    GameSettings& s = start();
    EXPECT_EQ(s.getAutoSavingIntervalSeconds(), 90);
    s.gsSetAutoSavingIntervalSeconds(10);
    EXPECT_EQ(s.getAutoSavingIntervalSeconds(), 10);
    s.save();
    s.setPower(1, false);
    // 9 seconds is below the new interval of 10 and is skipped; 10 seconds, two lines down, is
    // not.
    s.onAutoSaveTimer(s.getLastSaveTime() + 9);
    EXPECT_TRUE(store->isDirty());
    s.onAutoSaveTimer(s.getLastSaveTime() + 10);
    EXPECT_FALSE(store->isDirty());
}

// Counts the ticks that got past the recent-save check, since a skipped tick logs nothing.
int autoSaveLines()
{
    int n = 0;
    for (const auto& line : LogCapture::lines()) n += line == "====GameSettings auto saving....";
    return n;
}

TEST_F(GameSettingsTest, AutoSaveRunsOnTheEngineClock)
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const float frame = 1.0f / 24;
    // Advances the scheduler alone. The device clock stays where the test put it, so the two can
    // be set apart.
    auto run = [&](int seconds) {
        for (int i = 0; i < 24 * seconds; ++i) scheduler->update(frame);
    };
    LogCapture log;
    GameSettings& s = start();
    s.setPower(3, false);
    // 2158 frames come to about 89.9 seconds, and the four frames further down pass 90. The margin
    // of two frames on either side absorbs the rounding of 1/24 summed as float.
    for (int i = 0; i < 24 * 90 - 2; ++i) scheduler->update(frame);
    EXPECT_EQ(autoSaveLines(), 0) << "the first tick comes after a whole period";
    EXPECT_TRUE(store->isDirty());
    for (int i = 0; i < 4; ++i) scheduler->update(frame);
    EXPECT_EQ(autoSaveLines(), 1);
    EXPECT_FALSE(store->isDirty());
    // The save time comes from the platform clock, which has not moved, not from the 90 seconds of
    // frames.
    EXPECT_EQ(s.getLastSaveTime(), kNow);

    // The tick measures by the device clock: a save 30 s ago is recent enough, one 90 s ago is not.
    s.setPower(4, false);
    TestPlatform::now = kNow + 30;
    // A whole period of frames brings a tick, but the device clock is just 30 seconds past the
    // last save, so it logs nothing and the change stays unsaved.
    run(90);
    EXPECT_EQ(autoSaveLines(), 1);
    EXPECT_TRUE(store->isDirty());
    TestPlatform::now = kNow + 90;
    run(90);
    EXPECT_EQ(autoSaveLines(), 2);
    EXPECT_FALSE(store->isDirty());

    // A shorter period reschedules the tick.
    s.gsSetAutoSavingIntervalSeconds(10);
    s.setPower(5, false);
    TestPlatform::now = kNow + 200;
    // One second more than the new period. The device clock is 110 seconds past the last save,
    // well over 10, so the tick saves.
    run(11);
    EXPECT_EQ(autoSaveLines(), 3);
    EXPECT_FALSE(store->isDirty());

    // Taken before the reset because it is needed after the object is gone, where it serves as a
    // lookup value and is not dereferenced.
    const void* owner = settings.get();
    EXPECT_TRUE(scheduler->isScheduled("GameSettings::autoSave", owner));
    settings.reset();
    // The destructor has to remove the tick, or the scheduler would later call into a destroyed
    // object.
    EXPECT_FALSE(scheduler->isScheduled("GameSettings::autoSave", owner));
}

} // namespace
