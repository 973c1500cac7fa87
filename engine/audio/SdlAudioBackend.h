#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// Sound through SDL2_mixer: effects as decoded chunks on mixer channels, music streamed.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the sound device, or SDL's dummy driver when no device opens; none when neither works.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    std::string name() const override;
    int channelCount() const override { return channels_; }

    bool loadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicActive() const override;

    bool loadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(int channel, const std::string& path, bool loop, float pan, float gain) override;
    void stopChannel(int channel) override;
    void pauseChannel(int channel) override;
    void resumeChannel(int channel) override;
    bool channelActive(int channel) const override;

private:
    SdlAudioBackend() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    int channels_ = 0;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

} // namespace engine
