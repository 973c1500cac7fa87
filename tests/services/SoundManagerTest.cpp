// Music and effects by id, the two switches, the voice limit and window changes, on the silent backend.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/audio/audio.h"
#include "services/SoundManager.h"
#include "settings/SettingsTestSupport.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"

using engine::AudioEngine;
using State = engine::AudioEngine::State;

namespace {

class SoundManagerTest : public settings_test::SettingsFolderTest {
protected:
    // The order matters: the base class prepares the folder before the store and settings read
    // from it, and the sound manager comes last because it is handed the settings and the audio
    // engine as plain pointers.
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        audio->init(true);
        store = std::make_unique<JsonConfigMan>();
        settings = std::make_unique<GameSettings>(store.get());
        settings->init();
        sound = std::make_unique<SoundManager>(settings.get(), audio);
    }
    // Undoes SetUp from the top: the sound manager goes while the settings it was given still
    // exist, and the engine ends after both.
    void TearDown() override
    {
        sound.reset();
        settings.reset();
        audio->end();
        SettingsFolderTest::TearDown();
    }
    /// The switch as a fresh store reads it back from the save file.
    bool savedSwitch(const char* key)
    {
        return readDocument("settings.json")[key].asBool();
    }

    // The engine is a singleton shared by the tests, so each test starts it in SetUp and ends it
    // in TearDown to keep voices and music from leaking into the next one.
    AudioEngine* audio = AudioEngine::getInstance();
    std::unique_ptr<JsonConfigMan> store;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<SoundManager> sound;
};

TEST_F(SoundManagerTest, MusicFollowsTheScreensById)
{
    EXPECT_EQ(sound->getCurrentMusic(), 0);
    sound->playBackgroundMusic(2, true);
    EXPECT_EQ(audio->backgroundMusicFile(), "music/bg4_map.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    sound->playBackgroundMusic(1, true);
    EXPECT_EQ(audio->backgroundMusicFile(), "music/bg1_general.mp3");
    EXPECT_EQ(sound->getCurrentMusic(), 1);
    sound->playBackgroundMusic(3, true); // no such music: the old one stops
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The id is recorded even though it has no file, so getCurrentMusic tells what was last asked
    // for, not what is sounding.
    EXPECT_EQ(sound->getCurrentMusic(), 3);
}

TEST_F(SoundManagerTest, WithMusicOffPlayingStopsAndStartsNothingUntilSwitchedOn)
{
    sound->playBackgroundMusic(1, true);
    settings->setBoolForKey("KEY2000", false, true); // the settings dialog stores the switch first
    // Writing the key directly did not go through the sound manager, so music 1 is still playing
    // here. This call reads the switch, stops it, and remembers id 2 for later.
    sound->playBackgroundMusic(2, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    sound->setMusicOn(true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The file of id 2, not of id 1: the request made while the switch was off is the one that
    // starts.
    EXPECT_EQ(audio->backgroundMusicFile(), "music/bg4_map.mp3");
}

TEST_F(SoundManagerTest, SwitchesAreSavedAtOnce)
{
    sound->playBackgroundMusic(2, true);
    sound->setMusicOn(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(savedSwitch("KEY2000"));
    sound->setEffectOn(false);
    EXPECT_FALSE(savedSwitch("KEY2001"));
    sound->setEffectOn(true);
    EXPECT_TRUE(savedSwitch("KEY2001"));
}

TEST_F(SoundManagerTest, EffectsPlayByIdAndOnlyWhenSwitchedOn)
{
    unsigned click = sound->playEffect(54);
    // An effect id of 0 means that nothing was started, so a real effect must differ from it.
    EXPECT_NE(click, 0u);
    EXPECT_EQ(audio->effectState(click), State::playing);
    EXPECT_EQ(sound->playEffect(6), 0u); // ids without a file play nothing
    EXPECT_EQ(sound->playEffect(-1), 0u);
    sound->stopEffect(click);
    EXPECT_EQ(audio->effectState(click), State::stopped);

    unsigned pop = sound->playEffect(1);
    sound->setEffectOn(false);
    // Switching effects off also stops the ones already sounding, besides refusing new ones.
    EXPECT_EQ(audio->effectState(pop), State::stopped);
    EXPECT_EQ(sound->playEffect(1), 0u);
}

TEST_F(SoundManagerTest, WhileAVoicePlaysAtMostTwoFurtherEffectsSound)
{
    // Turns the limit on. The first two calls get through and the third and fourth return 0,
    // whichever effect they ask for, so the count is shared between ids.
    sound->effectCountFlag(true);
    EXPECT_NE(sound->playEffect(1), 0u);
    EXPECT_NE(sound->playEffect(2), 0u);
    EXPECT_EQ(sound->playEffect(1), 0u);
    EXPECT_EQ(sound->playEffect(54), 0u);
    sound->effectCountFlag(true); // a new voice starts the count again
    EXPECT_NE(sound->playEffect(1), 0u);
    EXPECT_NE(sound->playEffect(1), 0u);
    EXPECT_EQ(sound->playEffect(1), 0u);
    sound->effectCountFlag(false);
    // With the flag off, five starts in a row succeed where the limit would have refused the
    // third.
    for (int i = 0; i < 5; ++i) EXPECT_NE(sound->playEffect(1), 0u);
}

TEST_F(SoundManagerTest, BackgroundPausesAndForegroundResumesTheMusicOnly)
{
    settings_test::LogCapture log;
    sound->playBackgroundMusic(2, true);
    unsigned pop = sound->playEffect(1);
    sound->handleBackground();
    EXPECT_EQ(audio->backgroundMusicState(), State::paused);
    EXPECT_EQ(audio->effectState(pop), State::paused);
    sound->handleForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Coming back to the foreground leaves the effect paused; the setEffectOn(true) below is what
    // lets it continue.
    EXPECT_EQ(audio->effectState(pop), State::paused);
    EXPECT_TRUE(log.has("handleForeground music/bg4_map.mp3 "));
    sound->setEffectOn(true);
    EXPECT_EQ(audio->effectState(pop), State::playing);
}

TEST_F(SoundManagerTest, WithMusicOffWindowChangesLeaveTheMusicAlone)
{
    settings_test::LogCapture log;
    sound->setMusicOn(false);
    unsigned pop = sound->playEffect(1);
    sound->handleBackground();
    EXPECT_EQ(audio->effectState(pop), State::paused);
    sound->handleForeground();
    // Stopped rather than paused: with the switch off, neither window change touched the music.
    EXPECT_EQ(audio->backgroundMusicState(), State::stopped);
    EXPECT_FALSE(log.contains("handleForeground"));
}

TEST_F(SoundManagerTest, WindowChangesMayComeFromThePlatformThread)
{
    sound->playBackgroundMusic(1, true);
    // Runs against the effect calls below on purpose, so the sound manager is used from two
    // threads at once. The join comes before the state check, which makes the result the same
    // whichever thread was quicker.
    std::thread platform([this] { sound->handleBackground(); });
    for (int i = 0; i < 50; ++i) sound->playEffect(1 + i % 2);
    platform.join();
    EXPECT_EQ(audio->backgroundMusicState(), State::paused);
    std::thread back([this] { sound->handleForeground(); });
    back.join();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, PreloadFindsEveryFile)
{
    // The capture has to exist before preload runs, since the missing files would be reported in
    // the log.
    settings_test::LogCapture log;
    sound->preload();
    EXPECT_FALSE(log.contains("not found"));
}

} // namespace
