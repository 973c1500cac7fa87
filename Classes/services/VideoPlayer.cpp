#include "services/VideoPlayer.h"

#include <utility>

#include "services/Platform.h"

namespace {
std::function<void()>& remembered()
{
    static std::function<void()> callback;
    return callback;
}
} // namespace

void VideoPlayer::play(const std::string& path, std::function<void()> callback)
{
    remembered() = std::move(callback);
    Platform::get()->playVideo(path);
}

void VideoPlayer::videoFinished()
{
    // Taken out before the call: a callback that starts the next video keeps that video's callback.
    std::function<void()> callback = std::move(remembered());
    remembered() = nullptr;
    if (callback) callback();
}
