// The desktop shell's answers: its file in the writable folder, the overrides, and the calls it only logs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "proj.linux/DesktopPlatform.h"
#include "proj.linux/JsonFile.h"
#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "services/VideoPlayer.h"
#include "settings/SettingsTestSupport.h"

namespace {

using settings_test::LogCapture;

// Starts the desktop shell on a temporary settings folder and looks at its file from outside, so
// the tests can tell what the shell answers from what it has written.
class DesktopPlatformTest : public settings_test::SettingsFolderTest {
protected:
    // Each call builds a new platform from the same folder, so a second load() stands for the next
    // start of the game.
    std::unique_ptr<DesktopPlatform> load() { return DesktopPlatform::load(folder_); }
    // The outcome of the read is dropped, so a file that could not be read shows up only through
    // the values a test then compares.
    Json::Value file() const
    {
        Json::Value value;
        std::string error;
        JsonFile::read(path(DesktopPlatform::FILE_NAME), value, error);
        return value;
    }
};

TEST_F(DesktopPlatformTest, TheFirstStartWritesDefaultsWithARandomDeviceIdKeptFromThenOn)
{
    auto first = load();
    const DesktopPlatform::Answers& a = first->answers();
    EXPECT_THAT(a.deviceId, ::testing::MatchesRegex("desktop-[0-9a-f]{32}"));
    EXPECT_EQ(first->getRunningAppVersion(), "1.0.0");
    EXPECT_EQ(first->getSerTime(), DeviceUtil::currentUtcDateString()) << "today's UTC date";
    // No uid has been set, so the device id answers in its place.
    EXPECT_EQ(first->getUid(), a.deviceId);
    EXPECT_TRUE(first->getMusicState());
    EXPECT_FALSE(first->isShowMoreGame());
    EXPECT_FALSE(first->isShowKefu());
    EXPECT_FALSE(first->isChannel_Dianxin());

    // The file is compared with the answers because they differ on purpose: getSerTime() gives
    // today's date while the saved serverDate is empty. Writing the date itself would freeze it at
    // the day of the first start.
    Json::Value saved = file();
    EXPECT_EQ(saved["deviceId"], a.deviceId);
    EXPECT_EQ(saved["serverDate"], "") << "empty keeps following the date";
    EXPECT_EQ(saved["musicState"], true);

    EXPECT_EQ(load()->getDeviceId(), a.deviceId) << "kept";
    // Another folder has no file yet and draws its own id, which shows the id is not derived from
    // the machine.
    EXPECT_NE(DesktopPlatform::load(folder_ + "other/")->getDeviceId(), a.deviceId) << "random per install";
}

TEST_F(DesktopPlatformTest, EditedAnswersAreReadBackAndMissingOnesTakeDefaults)
{
    // The comment inside the JSON is part of the test, since the file is meant to be edited by
    // hand. The string given for showKefu has the wrong type, and the app version is left out;
    // both must read their defaults without spoiling the other answers.
    writeRaw(DesktopPlatform::FILE_NAME, R"({
        // edited by hand
        "deviceId": "pc-1", "serverDate": "2015-02-19", "uid": "玩家😀",
        "musicState": false, "showMoreGame": true, "channelDianxin": true, "showKefu": "yes"
    })");
    auto p = load();
    EXPECT_EQ(p->getDeviceId(), "pc-1");
    EXPECT_EQ(p->getSerTime(), "2015-02-19");
    EXPECT_EQ(p->getUid(), "玩家😀");
    EXPECT_FALSE(p->getMusicState());
    EXPECT_TRUE(p->isShowMoreGame());
    EXPECT_TRUE(p->isChannel_Dianxin());
    EXPECT_FALSE(p->isShowKefu()) << "a value of the wrong kind reads its default";
    EXPECT_EQ(p->getRunningAppVersion(), "1.0.0");
}

TEST_F(DesktopPlatformTest, AFileWithoutDeviceIdGetsOneAndKeepsTheRest)
{
    // Only the id is missing here. It has to be written back to the file, or each start would draw
    // a new one, and that write must not reset musicState to its default of true.
    writeRaw(DesktopPlatform::FILE_NAME, R"({"musicState": false})");
    auto p = load();
    EXPECT_FALSE(p->getDeviceId().empty());
    Json::Value saved = file();
    EXPECT_EQ(saved["deviceId"], p->getDeviceId());
    EXPECT_EQ(saved["musicState"], false);
}

TEST_F(DesktopPlatformTest, ADamagedFileIsLeftAloneAndTheDefaultsAnswer)
{
    LogCapture log;
    // Cut off in the middle, as a slip in hand editing might leave it. The shell runs on defaults
    // but must not write them back, because that would destroy what the user typed.
    writeRaw(DesktopPlatform::FILE_NAME, "{\"deviceId\": ");
    auto p = load();
    EXPECT_FALSE(p->getDeviceId().empty());
    EXPECT_TRUE(p->getMusicState());
    EXPECT_EQ(readRaw(DesktopPlatform::FILE_NAME), "{\"deviceId\": ");
    EXPECT_TRUE(log.contains("does not parse"));

    // This one parses, but it is an array and not an object, so it gets the same treatment:
    // defaults in memory, the file untouched.
    writeRaw(DesktopPlatform::FILE_NAME, "[1, 2]");
    EXPECT_TRUE(load()->getMusicState());
    EXPECT_EQ(readRaw(DesktopPlatform::FILE_NAME), "[1, 2]");
}

TEST_F(DesktopPlatformTest, OverridesChangeOneAnswerForThisRunOnly)
{
    auto p = load();
    // Kept from before the overrides, to show at the end that the file still holds the original id
    // after deviceId was overridden.
    std::string id = p->getDeviceId();
    EXPECT_TRUE(p->applyOverride("serverDate=2020-01-01"));
    EXPECT_TRUE(p->applyOverride("musicState=false"));
    // The text is split at the first equals sign only, so the value here is "a=b".
    EXPECT_TRUE(p->applyOverride("deviceId=a=b"));
    // An empty value is accepted, unlike a missing equals sign. The uid then falls back to the
    // device id, which by now is the overridden "a=b".
    EXPECT_TRUE(p->applyOverride("uid="));
    EXPECT_EQ(p->getSerTime(), "2020-01-01");
    EXPECT_FALSE(p->getMusicState());
    EXPECT_EQ(p->getDeviceId(), "a=b");
    EXPECT_EQ(p->getUid(), "a=b") << "an empty uid answers the device id";
    // Four ways to be refused: a value that is not a boolean, an unknown name, no equals sign, and
    // empty text.
    for (const char* bad : {"musicState=off", "volume=3", "serverDate", ""}) EXPECT_FALSE(p->applyOverride(bad)) << bad;
    EXPECT_EQ(file()["deviceId"], id) << "not written";
}

TEST_F(DesktopPlatformTest, TheCallsWithoutAnswersAreLoggedAndExitEndsTheLoop)
{
    LogCapture log;
    auto p = load();
    engine::Director* director = engine::Director::getInstance();
    p->schedulePetNotification(2, "标题", "内容", 60);
    p->cancelPetNotification(2);
    p->moreGame();
    p->showKeFu();
    p->sendCollect(1, 2);
    p->sendDeadLog(1, 2, 3, 4, 5, 6, 7);
    p->buyLog(4, 12, 6, 30);
    // Checked just before exitGame(), so that the ending can be put down to that call and not to
    // one of those above.
    EXPECT_FALSE(director->isEnding());
    p->exitGame();
    EXPECT_TRUE(director->isEnding());
    // The Director is shared by the whole test program, so its ending state is cleared before
    // other tests use it.
    director->reset();
    for (const char* line : {"desktop: notification 2 in 60 s: 标题: 内容", "desktop: notification 2 cancelled",
                             "desktop: more games", "desktop: customer service", "desktop: usage collect 1 2",
                             "desktop: usage dead 1 2 3 4 5 6 7", "desktop: usage buy 4 12 6 30", "desktop: exit"})
        EXPECT_TRUE(log.has(line)) << line;
}

TEST_F(DesktopPlatformTest, AVideoEndsOnTheNextFrame)
{
    auto p = load();
    // Ownership moves into Platform::install() on the next line, so a plain pointer is kept to
    // compare with Platform::get() afterwards.
    Platform* raw = p.get();
    Platform::install(std::move(p));
    int ended = 0;
    VideoPlayer::play("video/opening.mp4", [&] { ++ended; });
    // The callback must not run inside play(): a caller may still be in the middle of its own
    // setup. It arrives with the next scheduler update.
    EXPECT_EQ(ended, 0);
    engine::Director::getInstance()->getScheduler()->update(1.0f / 24);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Platform::get(), raw);
    // Takes the platform out again, so that later tests do not find it installed.
    Platform::install(nullptr);
}

} // namespace
