#pragma once

#include <string>
#include <vector>

#include "engine/base/base.h"

// Named in settings_test because the settings tests had it first; every area's tests use it.
namespace settings_test {

/// Collects the engine log while alive.
class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        engine::Log::setObserver(&LogCapture::record);
    }
    ~LogCapture() { engine::Log::setObserver(nullptr); }
    /// Whether a line equal to text was logged.
    bool has(const std::string& text) const
    {
        for (const auto& line : lines())
            if (line == text) return true;
        return false;
    }
    /// Whether a logged line contains text.
    bool contains(const std::string& text) const
    {
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    static void record(const std::string& line) { lines().push_back(line); }
};

} // namespace settings_test
