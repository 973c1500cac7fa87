#pragma once

#include "CommandLine.h"

/// The desktop program: sets up files, log and drawing from the flags, launches the game and runs its frames.
class DesktopRunner {
public:
    explicit DesktopRunner(const CommandLine& options) : options_(options) {}

    /// Runs until the frame budget is spent, the window closes or the game quits; returns the exit code.
    int run();

private:
    bool setUpFiles();

    CommandLine options_;
};
