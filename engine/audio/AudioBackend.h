#pragma once

#include <string>

namespace engine {

/// What the audio engine needs from a sound output: sounds by full path, one music stream and numbered effect channels.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A short name for the log and for tests ("silent", "sdl:alsa", "sdl:dummy").
    virtual std::string name() const = 0;
    /// How many effects can sound at once; channels are numbered from 0.
    virtual int channelCount() const = 0;

    /// Loads a music file and keeps it; false when it cannot be decoded.
    virtual bool loadMusic(const std::string& path) = 0;
    /// Starts a loaded (or loadable) music file from its beginning; false when it cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    /// Stops the music.
    virtual void stopMusic() = 0;
    /// Pauses the music where it is.
    virtual void pauseMusic() = 0;
    /// Resumes paused music.
    virtual void resumeMusic() = 0;
    /// Whether music is sounding or paused; false once a piece played without looping has ended.
    virtual bool musicActive() const = 0;

    /// Loads an effect file and keeps it; false when it cannot be decoded.
    virtual bool loadEffect(const std::string& path) = 0;
    /// Forgets a loaded effect; its channels must have been stopped first.
    virtual void unloadEffect(const std::string& path) = 0;
    /// Starts an effect on a channel, replacing whatever the channel held; false when it cannot be played.
    virtual bool playEffect(int channel, const std::string& path, bool loop, float pan, float gain) = 0;
    /// Stops a channel.
    virtual void stopChannel(int channel) = 0;
    /// Pauses a channel.
    virtual void pauseChannel(int channel) = 0;
    /// Resumes a paused channel.
    virtual void resumeChannel(int channel) = 0;
    /// Whether a channel is sounding or paused; false once its effect ended or was stopped.
    virtual bool channelActive(int channel) const = 0;
};

} // namespace engine
