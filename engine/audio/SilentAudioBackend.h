#pragma once

#include <set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing but keeps every state, so headless runs and tests see what would be sounding.
/// Without a clock, an effect stays active until it is stopped or its channel is taken for a newer one.
class SilentAudioBackend : public AudioBackend {
public:
    SilentAudioBackend();

    std::string name() const override { return "silent"; }
    int channelCount() const override { return static_cast<int>(channels_.size()); }

    bool loadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { musicActive_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool musicActive() const override { return musicActive_; }

    bool loadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override { effects_.erase(path); }
    bool playEffect(int channel, const std::string& path, bool loop, float pan, float gain) override;
    void stopChannel(int channel) override { channels_.at(channel) = false; }
    void pauseChannel(int) override {}
    void resumeChannel(int) override {}
    bool channelActive(int channel) const override { return channels_.at(channel); }

private:
    std::set<std::string> music_;
    std::set<std::string> effects_;
    std::vector<bool> channels_;
    bool musicActive_ = false;
};

} // namespace engine
