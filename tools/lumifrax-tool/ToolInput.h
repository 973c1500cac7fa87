#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

/// Reads a whole input file for a tool command; false with a reason a user can act on (missing, a directory,
/// unreadable). Never throws.
inline bool readInputFile(const std::string& path, std::string& text, std::string& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return error = path + ": " + std::strerror(errno), false;
    if (!S_ISREG(info.st_mode)) return error = path + ": not a regular file", false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return error = path + ": " + std::strerror(errno), false;
    text.clear();
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return error = path + ": read error", false;
    return true;
}
