// The audio engine's bookkeeping on the silent backend, and real mixing through SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/FileUtils.h"

using engine::AudioEngine;
using State = engine::AudioEngine::State;

namespace {

// A short mono 16-bit sine as a WAV file, so these cases need none of the game's content.
std::string writeTone(const std::string& name, double seconds)
{
    // At 22050 Hz a 0.2 second tone has 4410 frames. With 2 bytes a frame that is 8820 bytes of
    // samples after a 44-byte header.
    const int rate = 22050;
    const int frames = static_cast<int>(rate * seconds);
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    std::ofstream out(path, std::ios::binary);
    // Both helpers copy the value's bytes in host order, which matches the little-endian fields of
    // a WAV only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples. For 4410 frames that is 8856.
    out.write("RIFF", 4); u32(36 + frames * 2); out.write("WAVEfmt ", 8);
    // The fmt chunk in order: its 16-byte length, format 1 (PCM), one channel, frames per second,
    // bytes per second, bytes per frame and bits per sample. The byte rate and frame size must
    // change together with the sample width or channel count.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(frames * 2);
    // A step of 0.125 radians gives about 439 Hz at this rate. The sine goes through int16_t first
    // because converting a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
    return path;
}

// Runs every case on the shared engine singleton, started on the silent backend and ended
// afterwards, so that handles, pauses and music from one case don't reach the next. Two separate
// files let the cases tell per-file behaviour from per-handle behaviour.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio->init(true);
        tone = writeTone("tone.wav", 0.2);
        other = writeTone("other.wav", 0.2);
    }
    void TearDown() override { audio->end(); }

    AudioEngine* audio = AudioEngine::getInstance();
    std::string tone, other;
};

// The vector comparison depends on order, so it also pins down that activeEffects lists handles in
// the order they were started. Playing one file twice must still give two handles.
TEST_F(AudioEngineTest, HeadlessIsSilentAndHandsOutDistinctHandles)
{
    EXPECT_EQ(audio->backendName(), "silent");
    unsigned a = audio->playEffect(tone);
    unsigned b = audio->playEffect(tone, true);
    unsigned c = audio->playEffect(other, false, 1.5f, -0.5f, 0.3f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{a, b, c}));
    EXPECT_EQ(audio->effectState(b), State::playing);
}

// Handle 0 means that nothing was played. It can be passed back to effectState, which reports it
// as stopped, so callers need no check of their own after a failed play.
TEST_F(AudioEngineTest, MissingFilesPlayNothing)
{
    EXPECT_EQ(audio->playEffect("sound/no-such-effect.mp3"), 0u);
    EXPECT_TRUE(audio->activeEffects().empty());
    audio->playBackgroundMusic("music/no-such-music.mp3", true);
    EXPECT_EQ(audio->backgroundMusicState(), State::stopped);
    EXPECT_EQ(audio->effectState(0), State::stopped);
    audio->stopEffect(12345); // unknown handles are ignored
}

TEST_F(AudioEngineTest, OneEffectPausesResumesAndStops)
{
    unsigned a = audio->playEffect(tone);
    unsigned b = audio->playEffect(tone);
    audio->pauseEffect(a);
    EXPECT_EQ(audio->effectState(a), State::paused);
    EXPECT_EQ(audio->effectState(b), State::playing);
    audio->resumeEffect(a);
    EXPECT_EQ(audio->effectState(a), State::playing);
    audio->stopEffect(a);
    EXPECT_EQ(audio->effectState(a), State::stopped);
    // A stopped handle leaves the list, while the other effect of the same file stays in it.
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{b}));
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether)
{
    unsigned a = audio->playEffect(tone);
    unsigned b = audio->playEffect(other, true);
    // This one is paused on its own before the pause of all. The later resume of all wakes it too,
    // so the engine keeps no memory of individual pauses.
    audio->pauseEffect(b);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effectState(a), State::paused);
    EXPECT_EQ(audio->effectState(b), State::paused);
    audio->resumeAllEffects();
    EXPECT_EQ(audio->effectState(a), State::playing);
    EXPECT_EQ(audio->effectState(b), State::playing);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->activeEffects().empty());
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop)
{
    // Pausing and resuming with no music loaded must leave the state at stopped.
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->backgroundMusicState(), State::stopped);

    audio->playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->backgroundMusicState(), State::paused);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Starting another file needs no stop first: the new music replaces the old one at once.
    audio->playBackgroundMusic(other, false);
    EXPECT_EQ(audio->backgroundMusicFile(), other);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->backgroundMusicState(), State::stopped);
    // Stop is final. Unlike after a pause, a resume has nothing to continue.
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->backgroundMusicState(), State::stopped);
}

// The limit is 32 effects at once. The loop is the oldest of them but is passed over, so the 33rd
// sound takes the place of the first one-shot and of nothing else: the second still plays and the
// count stays at 32.
TEST_F(AudioEngineTest, FullChannelsGiveWayOldestOneShotFirst)
{
    unsigned loop = audio->playEffect(tone, true);
    unsigned first = audio->playEffect(tone);
    unsigned second = audio->playEffect(tone);
    while (audio->activeEffects().size() < 32) audio->playEffect(tone);
    unsigned newest = audio->playEffect(other);
    EXPECT_NE(newest, 0u);
    EXPECT_EQ(audio->effectState(loop), State::playing);
    EXPECT_EQ(audio->effectState(first), State::stopped);
    EXPECT_EQ(audio->effectState(second), State::playing);
    EXPECT_EQ(audio->activeEffects().size(), 32u);
}

// Unloading a file also stops the effects still playing from it, and effects from other files
// carry on.
TEST_F(AudioEngineTest, UnloadStopsOnlyThatFile)
{
    audio->preloadEffect(tone);
    unsigned a = audio->playEffect(tone);
    unsigned b = audio->playEffect(other);
    audio->unloadEffect(tone);
    EXPECT_EQ(audio->effectState(a), State::stopped);
    EXPECT_EQ(audio->effectState(b), State::playing);
    EXPECT_NE(audio->playEffect(tone), 0u); // loads again on demand
}

TEST_F(AudioEngineTest, CallsFromAnotherThreadAreSafe)
{
    audio->playBackgroundMusic(tone, true);
    std::thread platform([this] {
        // Each round ends with a resume and the main thread never touches the music, so after the
        // join the music must be playing however the threads interleaved.
        for (int i = 0; i < 500; ++i) {
            audio->pauseBackgroundMusic();
            audio->pauseAllEffects();
            audio->resumeBackgroundMusic();
        }
    });
    // 500 sounds overfill the 32 channels many times, so eviction runs while the other thread
    // pauses effects. Paused effects still count as active, which keeps the final count at 32
    // whichever of them were paused.
    for (int i = 0; i < 500; ++i) audio->playEffect(i % 2 ? tone : other);
    platform.join();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->activeEffects().size(), 32u);
}

// ---- through SDL_mixer

class SdlAudioTest : public AudioEngineTest {
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // A separate flag tells an unset variable from one set to an empty string, so TearDown can
        // restore either case.
        hadDriver = old != nullptr;
        // The text is copied because a later setenv or unsetenv may invalidate the pointer from
        // getenv.
        if (old) oldDriver = old;
    }
    void TearDown() override
    {
        AudioEngineTest::TearDown();
        if (hadDriver) setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    // Waits (bounded) for an effect that plays in real time to end.
    bool endsWithin(unsigned handle, int seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // A handle that has already stopped returns true at once. The deadline uses the steady
        // clock, so changes to the system time can't stretch or cut the wait.
        while (audio->effectState(handle) != State::stopped) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    bool hadDriver = false;
    std::string oldDriver;
};

TEST_F(SdlAudioTest, DeviceThatCannotOpenFallsBackToDummyInProcess)
{
    // The variable must be set before init, since SDL reads it when it opens the audio device. The
    // engine is already running silently here, and init(false) replaces that backend.
    setenv("SDL_AUDIODRIVER", "lumifrax-no-such-driver", 1);
    audio->init(false);
    EXPECT_EQ(audio->backendName(), "sdl:dummy");
    // Looping keeps the effect from ending by itself between the state checks, as this backend
    // plays in real time.
    unsigned h = audio->playEffect(tone, true);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(audio->effectState(h), State::playing);
    audio->pauseEffect(h);
    EXPECT_EQ(audio->effectState(h), State::paused);
    audio->resumeEffect(h);
    audio->stopEffect(h);
    EXPECT_EQ(audio->effectState(h), State::stopped);
}

TEST_F(SdlAudioTest, DefaultDriverAlwaysGivesRealMixing)
{
    unsetenv("SDL_AUDIODRIVER");
    audio->init(false);
    // Without a sound card SDL's first choice fails and the dummy driver takes over.
    EXPECT_EQ(audio->backendName().rfind("sdl:", 0), 0u) << audio->backendName();
    // The tone lasts 0.2 seconds, so the 5-second limit leaves ample room for a slow machine.
    unsigned shot = audio->playEffect(tone);
    ASSERT_NE(shot, 0u);
    EXPECT_TRUE(endsWithin(shot, 5)) << "a one-shot effect ends by itself";
}

// Unlike the cases with generated tones, this one needs the game's own sound and music files to be
// found under these relative paths.
TEST_F(SdlAudioTest, Mp3EffectsAndMusicPlay)
{
    audio->init(false);
    unsigned shot = audio->playEffect("sound/shoot.mp3");
    ASSERT_NE(shot, 0u);
    EXPECT_TRUE(endsWithin(shot, 5));

    audio->playBackgroundMusic("music/bg4_map.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->backgroundMusicState(), State::paused);
    // The earlier track is paused at this point. The new one must start out playing and not
    // inherit the pause.
    audio->playBackgroundMusic("music/bg1_general.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

} // namespace
