#pragma once

#include <memory>
#include <string>

#include "services/Platform.h"

/// The desktop shell's answers. Device id, version, server date, user id, sound state and channel flags come from
/// "desktop-platform.json" in the writable folder (made with defaults on first start, a fresh random device id
/// kept from then on) and may be overridden for one run; the rest is logged as plain lines. Gift codes are
/// checked against "gift-codes.json" there.
class DesktopPlatform : public Platform {
public:
    /// The file of answers in the writable folder.
    static constexpr const char* FILE_NAME = "desktop-platform.json";

    /// The answers.
    struct Answers {
        std::string deviceId;
        std::string appVersion = "1.0.0";
        std::string serverDate; ///< empty: today's UTC date
        std::string uid;
        bool musicState = true;
        bool showMoreGame = false;
        bool showKefu = false;
        bool channelDianxin = false;
    };

    /// The answers of a folder's file; the file is made, or completed and rewritten, when it lacks a device id.
    static std::unique_ptr<DesktopPlatform> load(const std::string& folder);

    /// Overrides one answer for this run, from "key=value" with a key of the file; false for an unknown key or a
    /// value of the wrong kind.
    bool applyOverride(const std::string& assignment);
    /// Whether applyOverride would take the assignment (checked with the flags, before any folder is read).
    static bool isOverride(const std::string& assignment);

    /// The answers in use.
    const Answers& answers() const { return answers_; }

    std::string getDeviceId() override { return answers_.deviceId; }
    std::string getRunningAppVersion() override { return answers_.appVersion; }
    void schedulePetNotification(int id, const std::string& title, const std::string& text, int delaySeconds) override;
    void cancelPetNotification(int id) override;
    void playVideo(const std::string& path) override;

    std::string getSerTime() override;
    std::string getUid() override { return answers_.uid.empty() ? answers_.deviceId : answers_.uid; }
    bool getMusicState() override { return answers_.musicState; }
    bool isShowMoreGame() override { return answers_.showMoreGame; }
    void moreGame() override;
    bool isShowKefu() override { return answers_.showKefu; }
    void showKeFu() override;
    bool isChannel_Dianxin() override { return answers_.channelDianxin; }
    void exitGame() override;
    void sendCDKey(const std::string& code) override;
    void sendCollect(int a, int b) override;
    void sendDeadLog(int a, int b, int c, int d, int e, int f, int g) override;
    void buyLog(int a, int b, int c, int d) override;

private:
    DesktopPlatform(std::string folder, Answers answers) : folder_(std::move(folder)), answers_(std::move(answers)) {}

    std::string folder_;
    Answers answers_;
};
