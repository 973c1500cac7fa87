#pragma once

// A shell that records what the game asks of it and answers what the test sets, and a player (settings store,
// props, power, pets, characters, purchases) of the test's own over a fresh folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/Platform.h"
#include "services/PurchaseUtil.h"
#include "settings/SettingsTestSupport.h"
#include "state/CharactarManager.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"
#include "state/PetManager.h"
#include "state/PowerManager.h"
#include "state/PropsManager.h"

namespace bridge_test {

/// 2023-11-14 22:13:20 UTC.
constexpr int64_t NOW = 1700000000;

/// Answers set by the test; every call is written down as one line.
class RecordingPlatform : public Platform {
public:
    int64_t now = NOW;
    std::vector<std::string> deviceIds{"device-1"}; ///< answered in turn; the last one repeats
    std::string version = "2.0.1";
    std::string serverDate = "2023-11-14";
    bool musicState = false;
    std::vector<std::string> calls;

    int64_t currentTime() override { return now; }
    std::string getDeviceId() override
    {
        calls.push_back("getDeviceId");
        std::string id = deviceIds.front();
        if (deviceIds.size() > 1) deviceIds.erase(deviceIds.begin());
        return id;
    }
    std::string getRunningAppVersion() override
    {
        calls.push_back("getRunningAppVersion");
        return version;
    }
    void schedulePetNotification(int id, const std::string& title, const std::string& text, int delay) override
    {
        calls.push_back("schedulePetNotification " + std::to_string(id) + " " + title + " | " + text + " | " +
                        std::to_string(delay));
    }
    void cancelPetNotification(int id) override { calls.push_back("cancelPetNotification " + std::to_string(id)); }
    void playVideo(const std::string& path) override { calls.push_back("playVideo " + path); }
    std::string getSerTime() override { return serverDate; }
    std::string getUid() override { return "uid-7"; }
    bool getMusicState() override { return musicState; }
    bool isShowMoreGame() override { return true; }
    void moreGame() override { calls.push_back("moreGame"); }
    bool isShowKefu() override { return true; }
    void showKeFu() override { calls.push_back("showKeFu"); }
    bool isChannel_Dianxin() override { return true; }
    void exitGame() override { calls.push_back("exitGame"); }
    void sendCDKey(const std::string& code) override { calls.push_back("sendCDKey " + code); }
    void sendCollect(int a, int b) override { calls.push_back(numbers("sendCollect", {a, b})); }
    void sendDeadLog(int a, int b, int c, int d, int e, int f, int g) override
    {
        calls.push_back(numbers("sendDeadLog", {a, b, c, d, e, f, g}));
    }
    void buyLog(int a, int b, int c, int d) override { calls.push_back(numbers("buyLog", {a, b, c, d})); }

private:
    static std::string numbers(std::string name, std::initializer_list<int> values)
    {
        for (int v : values) name += " " + std::to_string(v);
        return name;
    }
};

/// Installs a recording shell for the test and takes it away afterwards.
class PlatformTest : public settings_test::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        auto made = std::make_unique<RecordingPlatform>();
        platform = made.get();
        Platform::install(std::move(made));
    }
    void TearDown() override
    {
        Platform::install(nullptr);
        SettingsFolderTest::TearDown();
    }

    RecordingPlatform* platform = nullptr;
};

/// Everything a player owns, over one settings store in the test's folder.
struct Player {
    std::unique_ptr<JsonConfigMan> store;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<PropsManager> props;
    std::unique_ptr<PowerManager> power;
    std::unique_ptr<PetManager> pets;
    std::unique_ptr<CharactarManager> charactars;
    std::unique_ptr<PurchaseUtil> purchase;

    /// Loads the store of the writable folder (a fresh install when it is empty) and starts the managers.
    Player()
    {
        store = std::make_unique<JsonConfigMan>();
        settings = std::make_unique<GameSettings>(store.get());
        settings->init();
        props = std::make_unique<PropsManager>(settings.get());
        power = std::make_unique<PowerManager>(settings.get());
        power->init();
        pets = std::make_unique<PetManager>(settings.get());
        pets->init();
        charactars = std::make_unique<CharactarManager>(settings.get());
        purchase = std::make_unique<PurchaseUtil>(PurchaseUtil::Player{settings.get(), props.get(), power.get(),
                                                                       pets.get(), charactars.get()});
    }
    ~Player()
    {
        // Managers first: they use the settings.
        purchase.reset();
        charactars.reset();
        pets.reset();
        power.reset();
        props.reset();
        settings.reset();
        store.reset();
    }
};

/// A recording shell and a player of the test's own.
class PlayerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        player = std::make_unique<Player>();
    }
    void TearDown() override
    {
        player.reset();
        PlatformTest::TearDown();
    }
    /// Starts the game again from what is on disk.
    void restart()
    {
        player.reset();
        player = std::make_unique<Player>();
    }

    std::unique_ptr<Player> player;
};

} // namespace bridge_test
