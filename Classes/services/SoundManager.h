#pragma once

#include <atomic>
#include <map>
#include <string>

namespace engine {
class AudioEngine;
}
class GameSettings;

/// Every piece of music and every sound effect by number, played through the engine's audio and obeying the
/// player's music and effects switches ("KEY2000", "KEY2001").
class SoundManager {
public:
    /// The game's sound, made on first use and never destroyed.
    static SoundManager* getInstance();

    /// Sound over these settings and this audio engine (the game uses getInstance; tests make their own).
    /// Null settings mean the game's, looked up on first need, so a window event alone never creates them.
    SoundManager(GameSettings* settings, engine::AudioEngine* audio);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Loads every music file and every effect file ahead of use.
    void preload();
    /// Remembers the music, stops what plays and, when music is on and the id has a file, starts it.
    void playBackgroundMusic(int musicId, bool loop);
    /// Stores the music switch (saved at once); on restarts the current music, looping; off stops it.
    void setMusicOn(bool on);
    /// Stores the effects switch (saved at once); on resumes paused effects; off stops every effect.
    void setEffectOn(bool on);
    /// Plays an effect unless effects are off or the limit is used up; the handle, or 0 when nothing plays.
    unsigned playEffect(int effectId, bool loop = false);
    /// Stops one playing effect.
    void stopEffect(unsigned handle);
    /// Sets the limit flag and restarts the limit count: while set, at most 2 effects play.
    void effectCountFlag(bool flag);
    /// The window came to the front: resumes the music when music is on. Safe on the platform's thread.
    void handleForeground();
    /// The window went to the back: pauses the music when music is on, then every effect. Safe on any thread.
    void handleBackground();

    /// The music id last asked for (0 before any).
    int getCurrentMusic() const { return currentMusic_; }
    /// Music id → file.
    const std::map<int, std::string>& musicFiles() const { return musicFiles_; }
    /// Effect id → file; ids not in it play nothing.
    const std::map<int, std::string>& effectFiles() const { return effectFiles_; }

private:
    GameSettings* settings();

    GameSettings* settings_;
    engine::AudioEngine* audio_;
    std::map<int, std::string> musicFiles_;
    std::map<int, std::string> effectFiles_;
    int currentMusic_ = 0;
    bool limitFlag_ = false;
    int limitCount_ = 0;
    // The music switch as last read or written on the main thread, for the platform's window events.
    std::atomic<bool> musicOn_{false};
};
