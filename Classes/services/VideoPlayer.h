#pragma once

#include <functional>
#include <string>

/// Full-screen videos played by the shell. Main thread only.
class VideoPlayer {
public:
    /// Remembers callback (replacing an earlier one) and asks the shell to play the video at path.
    static void play(const std::string& path, std::function<void()> callback);
    /// The shell finished the video: calls the remembered callback, if any, once.
    static void videoFinished();
};
