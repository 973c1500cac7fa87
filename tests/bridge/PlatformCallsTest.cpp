// What the device, purchase and video services ask of the shell, and what they answer without one.
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "services/VideoPlayer.h"

namespace {

using bridge_test::PlatformTest;
using bridge_test::PlayerTest;
using settings_test::LogCapture;

TEST(MissingPlatform, AnswersWhatAShellWithoutTheClassWouldAnswer)
{
    // Removes whatever platform an earlier test may have installed, so that the fallback answers
    // are the ones being read.
    Platform::install(nullptr);
    // An empty Player is enough, as the calls made here concern the shell and not the player's
    // goods.
    PurchaseUtil purchase(PurchaseUtil::Player{});
    // The time and the uid share one fixed fallback text, while the device id and version below
    // fall back to empty.
    EXPECT_EQ(purchase.getSerTime(), "2014-12-23");
    EXPECT_EQ(purchase.getUid(), "2014-12-23");
    EXPECT_TRUE(purchase.getMusciState());
    EXPECT_FALSE(purchase.isShowMoreGame());
    EXPECT_FALSE(purchase.isShowKefu());
    EXPECT_FALSE(purchase.isChannel_Dianxin());
    EXPECT_EQ(DeviceUtil::deviceId(), "");
    EXPECT_EQ(DeviceUtil::runningAppVersion(), "");
    // The calls without answers are harmless.
    purchase.moreGame();
    purchase.showKeFu();
    purchase.exitGame();
    DeviceUtil::schedulePetNotification(0, "t", "x", 5);
    DeviceUtil::cancelPetNotification(0);
}

TEST_F(PlayerTest, PurchaseCallsReachTheShellUnchanged)
{
    LogCapture log;
    PurchaseUtil& purchase = *player->purchase;
    // The recording shell answers the opposite of each fallback flag: music is off and the other
    // three are on. A call that failed to reach it would therefore give a visibly different
    // answer.
    EXPECT_EQ(purchase.getSerTime(), "2023-11-14");
    EXPECT_EQ(purchase.getUid(), "uid-7");
    EXPECT_FALSE(purchase.getMusciState());
    EXPECT_TRUE(purchase.isShowMoreGame());
    EXPECT_TRUE(purchase.isShowKefu());
    EXPECT_TRUE(purchase.isChannel_Dianxin());
    // Drops what has been recorded so far, so the list compared below holds only the calls that
    // follow.
    platform->calls.clear();
    purchase.moreGame();
    purchase.showKeFu();
    purchase.exitGame();
    purchase.sendCDKey("礼包码 2024");
    // An empty code is passed on as well and not filtered here; it is recorded as "sendCDKey "
    // with nothing after the blank.
    purchase.sendCDKey("");
    purchase.setCollectLog(3, -4);
    purchase.setDeadtLog(1, 2, 3, 4, 5, 6, 7);
    player->settings->addDiamonds(32, true); // 42
    // The caller passes three numbers, but the shell gets four: the current diamond count, 42, is
    // added at the end. That is why diamonds are added first, to make the count recognisable.
    purchase.setBuyLogParam(2, 13, 60);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"moreGame", "showKeFu", "exitGame", "sendCDKey 礼包码 2024",
                                                         "sendCDKey ", "sendCollect 3 -4",
                                                         "sendDeadLog 1 2 3 4 5 6 7", "buyLog 2 13 60 42"}));
    EXPECT_TRUE(log.has("sendCDKey!!!!!: 礼包码 2024"));
    EXPECT_TRUE(log.has("sendCDKey!!!!!: "));
}

TEST_F(PlatformTest, TheDeviceIdIsKeptAfterTheFirstAnswerThatIsNotEmpty)
{
    // One entry is handed out per question. An empty answer is not kept, so the first three calls
    // each ask again; "phone-9" is kept, and "phone-10" is never reached.
    platform->deviceIds = {"", "", "phone-9", "phone-10"};
    EXPECT_EQ(DeviceUtil::deviceId(), "");
    EXPECT_EQ(DeviceUtil::deviceId(), "");
    EXPECT_EQ(DeviceUtil::deviceId(), "phone-9");
    EXPECT_EQ(DeviceUtil::deviceId(), "phone-9");
    EXPECT_EQ(DeviceUtil::runningAppVersion(), "2.0.1");
    // Changing the shell's version has no effect, because the first answer was kept.
    platform->version = "3.0";
    EXPECT_EQ(DeviceUtil::runningAppVersion(), "2.0.1");
    // Four calls, three questions. The count is taken before the other shell below replaces this
    // one.
    int asked = static_cast<int>(std::count(platform->calls.begin(), platform->calls.end(), "getDeviceId"));
    EXPECT_EQ(asked, 3);

    // Another shell answers afresh.
    auto other = std::make_unique<bridge_test::RecordingPlatform>();
    other->deviceIds = {"tablet-1"};
    Platform::install(std::move(other));
    EXPECT_EQ(DeviceUtil::deviceId(), "tablet-1");
}

TEST_F(PlatformTest, DatesAndTimesComeFromTheDeviceClockInUtc)
{
    struct Case {
        int64_t now;
        const char* date;
    };
    // The second and third are one second apart on either side of midnight UTC, so a local time
    // zone slipping into the conversion would shift one of them. The last is the leap day of 2000,
    // a century year that is divisible by 400.
    const Case cases[] = {
        {0, "1970-01-01"},
        {1700006399, "2023-11-14"}, // 23:59:59
        {1700006400, "2023-11-15"},
        {951782400, "2000-02-29"},
    };
    for (const Case& c : cases) {
        platform->now = c.now;
        EXPECT_EQ(DeviceUtil::currentTime(), c.now);
        EXPECT_EQ(DeviceUtil::currentUtcDateString(), c.date);
    }
}

TEST_F(PlatformTest, NotificationsAndTheWritableFolderGoWhereTheyBelong)
{
    DeviceUtil::schedulePetNotification(3, "回来了", "熊 😀", 14400);
    DeviceUtil::cancelPetNotification(3);
    // Title, text and delay reach the shell in this order, with the delay still in seconds: 14400
    // is four hours.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"schedulePetNotification 3 回来了 | 熊 😀 | 14400",
                                                         "cancelPetNotification 3"}));
    EXPECT_EQ(DeviceUtil::writableDir(), engine::FileUtils::getInstance()->getWritablePath());
    // The trailing slash lets callers append a file name directly.
    EXPECT_EQ(DeviceUtil::writableDir().back(), '/');
}

TEST_F(PlatformTest, TheVideoCallbackRunsOnceWhenTheVideoEnds)
{
    int first = 0, second = 0;
    VideoPlayer::play("video/a.mp4", [&] { ++first; });
    // Only one callback is held at a time. Both videos are passed to the shell, but the second
    // play() replaces the first callback, which then never runs.
    VideoPlayer::play("video/b.mp4", [&] { ++second; });
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"playVideo video/a.mp4", "playVideo video/b.mp4"}));
    VideoPlayer::videoFinished();
    // A second notice finds no callback left and does nothing.
    VideoPlayer::videoFinished();
    EXPECT_EQ(first, 0) << "replaced by the second";
    EXPECT_EQ(second, 1);
}

TEST_F(PlatformTest, AVideoCallbackThatPlaysTheNextVideoKeepsItsCallback)
{
    int idleEnded = 0;
    // The callback calls play() while videoFinished() is still running it. The held callback
    // therefore has to be taken out before it is called; clearing it afterwards would wipe out the
    // one just stored for the idle video.
    VideoPlayer::play("video/opening.mp4", [&] { VideoPlayer::play("video/idle.mp4", [&] { ++idleEnded; }); });
    VideoPlayer::videoFinished();
    EXPECT_EQ(platform->calls.back(), "playVideo video/idle.mp4");
    VideoPlayer::videoFinished();
    EXPECT_EQ(idleEnded, 1);
    VideoPlayer::videoFinished();
    EXPECT_EQ(idleEnded, 1);
}

} // namespace
