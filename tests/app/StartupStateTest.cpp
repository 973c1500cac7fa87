// The start-up state: the VIP-shown flag is cleared and one answer of the platform switches music and effects.
#include <gtest/gtest.h>

#include <memory>

#include "app/StartupState.h"
#include "services/Platform.h"
#include "state/GameSettings.h"

namespace {
class SoundStatePlatform : public Platform {
public:
    explicit SoundStatePlatform(bool on) : on_(on) {}
    bool getMusicState() override { return on_; }

private:
    bool on_;
};

void launchWithSound(bool platformSoundOn)
{
    Platform::install(std::make_unique<SoundStatePlatform>(platformSoundOn));
    StartupState::apply();
}
} // namespace

TEST(StartupState, PlatformSoundStateOverridesWhatTheSaveHeld)
{
    GameSettings* settings = GameSettings::getInstance();
    for (bool platformOn : {false, true, false}) {
        // Whatever the save held before, the platform's answer wins for both switches.
        settings->setBoolForKey("KEY2000", !platformOn, true);
        settings->setBoolForKey("KEY2001", !platformOn, true);
        settings->setBoolForKey("KEY5009", true, true);
        launchWithSound(platformOn);
        EXPECT_EQ(settings->getBoolForKey("KEY2000"), platformOn);
        EXPECT_EQ(settings->getBoolForKey("KEY2001"), platformOn);
        EXPECT_FALSE(settings->getBoolForKey("KEY5009")) << "the VIP-shown flag is false after every launch";
    }
    Platform::install(nullptr);
}
