#pragma once

// Shared by the maps kill test and its child process.
#include <atomic>
#include <cstdint>

/// The child's progress, in a file both processes map.
struct MapsInstallProgress {
    std::atomic<int64_t> started;  // installs begun
    std::atomic<int64_t> finished; // installs that returned
};
