#pragma once

#include "engine/core/core.h"

/// The launch handler: the engine calls it once the drawing surface exists.
class AppDelegate {
public:
    /// A launch handler for a surface of the given pixel size and a random seed (the time in seconds in the game).
    AppDelegate(const engine::Size& frameSize, long seed);

    /// Runs the launch sequence and shows the first screen; true on success.
    bool applicationDidFinishLaunching();
    /// The window went to the background: nothing here, the platform shell reports it.
    void applicationDidEnterBackground() {}
    /// The window came back: nothing here, the platform shell reports it.
    void applicationWillEnterForeground() {}

private:
    engine::Size frameSize_;
    long seed_;
};
