/*
 * Formats a line and passes it to stderr, an append-mode file and an observer, whichever are set.
 * One mutex guards those three settings and keeps lines from different threads whole.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex logMutex;
FILE* logFile = nullptr;
bool toStderr = true;
void (*logObserver)(const std::string&) = nullptr;
} // namespace

void log(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass over a long line needs its own copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, n);
    } else {
        // n leaves out the terminator: a 600-character line needs 601 bytes.
        std::vector<char> big(n + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), n);
    }
    va_end(copy);

    // Lines may come from the platform's threads too.
    std::lock_guard<std::mutex> lock(logMutex);
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (logFile) {
        std::fprintf(logFile, "%s\n", line.c_str());
        std::fflush(logFile);
    }
    // Runs with the mutex held, so an observer must not log or call the Log setters: it would
    // deadlock.
    if (logObserver) logObserver(line);
}

bool Log::openFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(logMutex);
    if (logFile) std::fclose(logFile);
    // On failure the previous file is already closed and file output stops.
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void Log::closeFile()
{
    std::lock_guard<std::mutex> lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void Log::setStderr(bool on)
{
    std::lock_guard<std::mutex> lock(logMutex);
    toStderr = on;
}

void Log::setObserver(void (*observer)(const std::string&))
{
    std::lock_guard<std::mutex> lock(logMutex);
    logObserver = observer;
}

} // namespace engine
