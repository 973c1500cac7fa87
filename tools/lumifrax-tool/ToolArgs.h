#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/core.h"

/// A whole argument as a finite float; false for anything else (nan, inf, an overflow, trailing text).
inline bool parseNumber(const std::string& text, float& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}

/// A whole argument as an int; false for anything else or out of range.
inline bool parseInt(const std::string& text, int& out)
{
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text.c_str(), &end, 10);
    out = static_cast<int>(n);
    return !text.empty() && *end == '\0' && errno == 0 && n == out;
}

/// A writable folder of its own, so the player's settings are never touched; removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix)
    {
        std::string name = std::string("/tmp/") + prefix + "-XXXXXX";
        if (::mkdtemp(name.data())) path_ = name + "/";
    }
    ~ScratchFolder()
    {
        if (!path_.empty()) engine::FileUtils::getInstance()->removeDirectory(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Reads the game's content as the game does: the assets folder beside this program, on the search path "images".
inline void useGameContent()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(error ? std::string("assets") : (program.parent_path() / "assets").string());
    files->setSearchPaths({"images"});
}
