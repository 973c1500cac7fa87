/*
 * Checks that sound files exist and records what would be playing, without decoding or output.
 * Each play call goes through the matching load call first, so a missing file returns false and
 * leaves the playing state as it was.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/FileUtils.h"

namespace engine {

namespace {
// The same number of channels as the SDL backend, so both reclaim channels alike.
constexpr int kChannels = 32;

bool readable(const std::string& path) { return FileUtils::getInstance()->isFileExist(path); }
} // namespace

SilentAudioBackend::SilentAudioBackend() : channels_(kChannels, false) {}

bool SilentAudioBackend::loadMusic(const std::string& path)
{
    if (!readable(path)) return false;
    music_.insert(path);
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool)
{
    if (!loadMusic(path)) return false;
    musicActive_ = true;
    return true;
}

bool SilentAudioBackend::loadEffect(const std::string& path)
{
    if (!readable(path)) return false;
    effects_.insert(path);
    return true;
}

bool SilentAudioBackend::playEffect(int channel, const std::string& path, bool, float, float)
{
    if (!loadEffect(path)) return false;
    // at() throws std::out_of_range for a channel outside 0 to 31 instead of writing past the
    // vector.
    channels_.at(channel) = true;
    return true;
}

} // namespace engine
