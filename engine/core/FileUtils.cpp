/*
 * Resolves asset names to files and wraps the file system calls so that failures come back as
 * empty results or false instead of exceptions. Relative names are tried under each search path in
 * turn, and the reading methods all go through fullPathForFilename. Writing, creating, removing
 * and renaming take their path as given, without the search paths.
 */
#include "engine/core/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string withSlash(std::string dir)
{
    // An empty folder stays empty; adding a slash would turn it into the file system root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }
} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

// The single empty search path makes names resolve directly under the assets root until
// setSearchPaths replaces it.
FileUtils::FileUtils() : searchPaths_{""} {}

void FileUtils::setAssetsRoot(const std::string& dir) { assetsRoot_ = withSlash(dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

std::string FileUtils::searchRoot(const std::string& searchPath) const
{
    // With the assets root "res/", the search path "ui" gives "res/ui/", while "/ui" gives "/ui/".
    return isAbsolute(searchPath) ? withSlash(searchPath) : assetsRoot_ + withSlash(searchPath);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    std::error_code ec;
    if (isAbsolute(name)) return fs::is_regular_file(name, ec) ? name : std::string();
    for (const std::string& sp : searchPaths_) {
        std::string base = searchRoot(sp);
        std::string full = base + name;
        // The first match wins, so a file under an earlier search path hides one of the same name
        // under a later path.
        if (fs::is_regular_file(full, ec)) return full;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& name) const
{
    std::error_code ec;
    if (isAbsolute(name)) return fs::is_directory(name, ec);
    for (const std::string& sp : searchPaths_) {
        std::string base = searchRoot(sp);
        if (fs::is_directory(base + name, ec)) return true;
    }
    return false;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    std::string full = fullPathForFilename(name);
    if (full.empty()) return {};
    std::ifstream in(full, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::vector<unsigned char> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Flushing here brings out write errors, such as a full disk, while they can still be
    // returned.
    return static_cast<bool>(out.flush());
}

void FileUtils::setWritablePath(const std::string& dir)
{
    writablePath_ = withSlash(dir);
    if (!createDirectory(writablePath_)) log("FileUtils: cannot create the writable folder %s", writablePath_.c_str());
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome, so a folder that already existed counts as success.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::error_code ec;
    fs::remove_all(path, ec);
    // Removing a folder that is not there also succeeds, as remove_all reports no error for it.
    return !ec && !fs::exists(path, ec);
}

bool FileUtils::removeFile(const std::string& path, std::string* reason) const
{
    std::error_code ec;
    bool removed = fs::remove(path, ec) && !ec;
    // Removing a missing file returns false without setting an error code, so that case needs its
    // own text.
    if (!removed && reason) *reason = ec ? ec.message() : "no such file";
    return removed;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to, std::string* reason) const
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec && reason) *reason = ec.message();
    return !ec;
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path) const
{
    std::vector<std::string> names;
    std::error_code ec;
    // A relative path found under no search path is kept as it is, and so is read from the working
    // directory.
    std::string dir = path;
    if (!isAbsolute(dir)) {
        for (const std::string& sp : searchPaths_) {
            std::string base = searchRoot(sp);
            if (fs::is_directory(base + path, ec)) { dir = base + path; break; }
        }
    }
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
