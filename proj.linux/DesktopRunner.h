#pragma once

#include <memory>

#include "CommandLine.h"

namespace engine {
class Renderer;
}

/// The desktop program: sets up files, log and drawing from the flags, launches the game and runs its frames.
class DesktopRunner {
public:
    explicit DesktopRunner(const CommandLine& options) : options_(options) {}

    /// Runs until the frame budget is spent, the window closes or the game quits; returns the exit code.
    int run();

private:
    bool setUpFiles();
    std::unique_ptr<engine::Renderer> makeRenderer() const;

    CommandLine options_;
};
