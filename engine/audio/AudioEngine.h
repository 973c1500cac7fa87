#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

/// Background music and sound effects by asset name (found along the search paths).
/// Safe to call from any thread: the platform's window events pause and resume it from their own.
class AudioEngine {
public:
    /// Where a piece of music or an effect stands.
    enum class State { stopped, playing, paused };

    /// The process-wide instance; silent until `init` picks a backend.
    static AudioEngine* getInstance();

    /// Picks the backend: silent when headless, else SDL_mixer (on the dummy driver when no device opens).
    void init(bool headless);
    /// Stops everything and closes the sound device; the engine is silent afterwards.
    void end();
    /// The backend's name ("silent", "sdl:alsa", "sdl:dummy", ...).
    std::string backendName() const;

    /// Loads a music file ahead of playing it.
    void preloadBackgroundMusic(const std::string& file);
    /// Stops any music and starts this file from its beginning.
    void playBackgroundMusic(const std::string& file, bool loop);
    /// Stops the music.
    void stopBackgroundMusic();
    /// Pauses playing music.
    void pauseBackgroundMusic();
    /// Resumes paused music.
    void resumeBackgroundMusic();
    /// Whether music is sounding now (not paused, not ended).
    bool isBackgroundMusicPlaying() const;
    /// The state of the music.
    State backgroundMusicState() const;
    /// The file of the music last started (empty before any).
    std::string backgroundMusicFile() const;

    /// Loads an effect ahead of playing it.
    void preloadEffect(const std::string& file);
    /// Stops every sounding copy of an effect and forgets its data.
    void unloadEffect(const std::string& file);
    /// Plays an effect; returns its handle (never 0), or 0 when the file is missing or cannot play.
    /// Pitch is accepted for callers' sake; the mixer plays every effect at its own pitch.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Stops one effect.
    void stopEffect(unsigned handle);
    /// Pauses one effect.
    void pauseEffect(unsigned handle);
    /// Resumes one paused effect.
    void resumeEffect(unsigned handle);
    /// Pauses every sounding effect.
    void pauseAllEffects();
    /// Resumes every paused effect.
    void resumeAllEffects();
    /// Stops every effect.
    void stopAllEffects();
    /// The state of one effect (stopped once it ended or its handle is unknown).
    State effectState(unsigned handle) const;
    /// The handles of the effects now playing or paused, oldest first.
    std::vector<unsigned> activeEffects() const;

private:
    struct Slot {
        unsigned handle = 0;
        bool loop = false;
        bool paused = false;
        std::string file;
    };

    AudioEngine();
    ~AudioEngine();
    std::string resolve(const std::string& file, const char* what) const;
    void closeLocked();
    void refreshLocked() const;
    int channelForNewEffectLocked() const;
    int channelOfLocked(unsigned handle) const;
    State musicStateLocked() const;

    mutable std::mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
    // A finished effect's slot is cleared lazily, on the next look at it.
    mutable std::vector<Slot> slots_;
    unsigned nextHandle_ = 1;
    std::string musicFile_;
    mutable State musicState_ = State::stopped;
};

} // namespace engine
