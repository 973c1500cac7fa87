#pragma once

// Shared by the settings crash test and its child process.
#include <atomic>
#include <cstdint>
#include <string>

/// The child's progress, in a file both processes map.
struct SaveLoopProgress {
    std::atomic<int64_t> loaded;   // 1 once the child has loaded the store
    std::atomic<int64_t> started;  // the value of the save under way
    std::atomic<int64_t> returned; // the value of the last save that returned
};

/// The key that counts the saves.
inline const char* const kSaveLoopCounterKey = "KEY1001";
/// A large value saved along with the counter, so a save takes a while and a torn one shows.
inline const char* const kSaveLoopPayloadKey = "KEY5003";

/// The large value that belongs with counter value n.
inline std::string saveLoopPayload(int64_t n)
{
    std::string text(48 * 1024, static_cast<char>('a' + n % 26));
    return text + ":" + std::to_string(n);
}
