#pragma once

#include "services/Platform.h"

/// The Android shell's answers: static methods of "com/zelk/quillotop/Native", and methods of a new
/// "com/zelk/quillotop/PaymentHelper" made for each call. A missing class, method or VM, or a Java exception,
/// gives the missing platform's answer.
class JniPlatform : public Platform {
public:
    std::string getDeviceId() override;
    std::string getRunningAppVersion() override;
    void schedulePetNotification(int id, const std::string& title, const std::string& text, int delaySeconds) override;
    void cancelPetNotification(int id) override;
    void playVideo(const std::string& path) override;

    std::string getSerTime() override;
    std::string getUid() override;
    bool getMusicState() override;
    bool isShowMoreGame() override;
    void moreGame() override;
    bool isShowKefu() override;
    void showKeFu() override;
    bool isChannel_Dianxin() override;
    void exitGame() override;
    void sendCDKey(const std::string& code) override;
    void sendCollect(int a, int b) override;
    void sendDeadLog(int a, int b, int c, int d, int e, int f, int g) override;
    void buyLog(int a, int b, int c, int d) override;
};
