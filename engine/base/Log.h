#pragma once

#include <string>

namespace engine {

/// Writes one plain line (printf-style) to the engine log: stderr, and the log file when one is open.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Where the engine log goes besides stderr.
class Log {
public:
    /// Also appends every line to this file; false when it cannot be opened.
    static bool openFile(const std::string& path);
    /// Stops writing to the file.
    static void closeFile();
    /// Turns the stderr copy on or off (tools that print JSON keep stderr for errors).
    static void setStderr(bool on);
    /// Lets a test see each line as it is written; empty to stop.
    static void setObserver(void (*observer)(const std::string& line));
};

} // namespace engine
