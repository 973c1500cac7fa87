#pragma once

#include <cstdint>
#include <memory>
#include <string>

/// What the game asks of the platform shell around it. Each shell overrides what it can answer; this base class
/// gives the answers of a shell that is missing (no Java class found, no desktop file), so the game always runs.
/// Methods are called on the main thread; the installed platform lives until it is replaced.
class Platform {
public:
    virtual ~Platform() = default;

    /// The installed platform, or the missing one when none is installed.
    static Platform* get();
    /// Installs the platform every later call reaches (none: the missing platform); drops the old one and the
    /// answers remembered from it.
    static void install(std::unique_ptr<Platform> platform);

    /// The device clock, seconds since the epoch.
    virtual int64_t currentTime();

    /// The device id; empty when unknown.
    virtual std::string getDeviceId() { return ""; }
    /// The application version; empty when unknown.
    virtual std::string getRunningAppVersion() { return ""; }
    /// Shows a local notification after delaySeconds.
    virtual void schedulePetNotification(int /*id*/, const std::string& /*title*/, const std::string& /*text*/,
                                         int /*delaySeconds*/) {}
    /// Withdraws a notification.
    virtual void cancelPetNotification(int /*id*/) {}
    /// Plays a video; the shell reports its end through the video-finished entry point.
    virtual void playVideo(const std::string& /*path*/) {}

    /// The server's date text.
    virtual std::string getSerTime() { return "2014-12-23"; }
    /// The player's id.
    virtual std::string getUid() { return "2014-12-23"; }
    /// Whether sound should start on.
    virtual bool getMusicState() { return true; }
    /// Whether the home screen offers more games.
    virtual bool isShowMoreGame() { return false; }
    /// Opens the more-games page.
    virtual void moreGame() {}
    /// Whether the home screen offers customer service.
    virtual bool isShowKefu() { return false; }
    /// Opens customer service.
    virtual void showKeFu() {}
    /// Whether this is the telecom channel's build.
    virtual bool isChannel_Dianxin() { return false; }
    /// Ends the application.
    virtual void exitGame() {}
    /// Checks a gift code; the answer comes back through PurchaseUtil::postCdKeyResult.
    virtual void sendCDKey(const std::string& /*code*/) {}
    /// Usage report of the lottery wheel.
    virtual void sendCollect(int /*a*/, int /*b*/) {}
    /// Usage report at the end of a game.
    virtual void sendDeadLog(int /*a*/, int /*b*/, int /*c*/, int /*d*/, int /*e*/, int /*f*/, int /*g*/) {}
    /// Usage report of a diamond purchase; d is the player's diamonds.
    virtual void buyLog(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
};
