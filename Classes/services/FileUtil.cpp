/*
 * Works through three routes: std::filesystem for listing, checking and clearing folders, the
 * engine's FileUtils for plain reads, writes, renames and deletes, and POSIX calls where
 * permission bits or flushing matter. Asset calls first cut a leading "assets/" and put the asset
 * root in front, so both spellings of a path reach the same place. No state is kept between calls,
 * and filesystem errors are taken as error codes instead of exceptions.
 */
#include "services/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/core.h"

namespace fs = std::filesystem;

namespace {
const std::string ASSETS_PREFIX = "assets/";

// The size test keeps a lone "/" whole, so the root folder never becomes an empty path; "a//"
// gives "a".
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The asset-root-relative form of an asset path.
std::string assetRelative(const std::string& path)
{
    return path.compare(0, ASSETS_PREFIX.size(), ASSETS_PREFIX) == 0 ? path.substr(ASSETS_PREFIX.size()) : path;
}

std::string assetFolder(const std::string& path)
{
    return engine::FileUtils::getInstance()->getAssetsRoot() + withoutTrailingSlashes(assetRelative(path));
}

// Appends without clearing names; a folder that cannot be opened yields the end iterator at once
// and adds nothing.
void listFolder(const std::string& dir, bool folders, std::vector<std::string>& names)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        bool isDir = it->is_directory(ec);
        if (isDir == folders) names.push_back(it->path().filename().string());
    }
}
} // namespace

bool FileUtil::createDir(const std::string& path)
{
    std::string dir = withoutTrailingSlashes(path);
    if (dir.empty()) return false;
    // Each level in turn, so every folder made gets 0700 (create_directories would use the umask's mode).
    for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        std::string part = dir.substr(0, at);
        // A level that already exists is no failure: "/a/b" tries "/a", then "/a/b", and may find
        // either in place.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    std::error_code ec;
    // mkdir also answers EEXIST for a plain file of that name, so the result rests on a folder
    // really being there.
    return fs::is_directory(dir, ec);
}

bool FileUtil::deleteContentsInDir(const std::string& path, bool alsoSelf)
{
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        // An entry that cannot be removed does not stop the others; it only turns the answer to
        // false.
        ok = ok && !removeError;
    }
    // The removal stands left of && so that it is tried even after an earlier failure.
    if (alsoSelf) ok = fs::remove(path, ec) && ok;
    return ok && !ec;
}

void FileUtil::getSubDirs(const std::string& path, std::vector<std::string>& out) { listFolder(path, true, out); }

void FileUtil::getSubdirsInAssets(const std::string& path, std::vector<std::string>& out)
{
    listFolder(assetFolder(path), true, out);
}

void FileUtil::getFilePathsInAssets(const std::string& path, std::vector<std::string>& out, const std::string& suffix)
{
    std::vector<std::string> names;
    listFolder(assetFolder(path), false, names);
    // With path "lang/" and suffix ".txt", the file "en.txt" is answered as "assets/lang/en.txt".
    std::string prefix = ASSETS_PREFIX + withoutTrailingSlashes(assetRelative(path)) + "/";
    // The length test must come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap and compare would throw.
    for (const std::string& name : names)
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(prefix + name);
}

std::string FileUtil::contentOfFileInResource(const std::string& path)
{
    auto* files = engine::FileUtils::getInstance();
    return files->getStringFromFile(files->getAssetsRoot() + assetRelative(path));
}

bool FileUtil::fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileUtil::deleteFile(const std::string& path) { return engine::FileUtils::getInstance()->removeFile(path); }

bool FileUtil::moveFile(const std::string& from, const std::string& to)
{
    if (renameFile(from, to)) return true;
    // Another file system: copy, then drop the original.
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // The original is deleted only after a copy without error, so a failed copy leaves it in
    // place.
    return !ec && deleteFile(from);
}

bool FileUtil::renameFile(const std::string& from, const std::string& to)
{
    return engine::FileUtils::getInstance()->renameFile(from, to);
}

bool FileUtil::writeFile(const std::string& data, const std::string& path)
{
    return engine::FileUtils::getInstance()->writeStringToFile(data, path);
}

bool FileUtil::writeFileDurably(const std::string& data, const std::string& path, std::string* reason)
{
    // The reason is taken where the call fails, before a close can overwrite errno.
    auto fail = [reason](int fd) {
        if (reason) *reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(-1);
    size_t done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, done becomes 4 and the next
        // call offers the remaining 6.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so one is supplied for fail to report.
        if (n == 0) errno = EIO;
        if (n <= 0) return fail(fd);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(fd);
    // fail gets -1 here because a descriptor must not be closed a second time.
    if (::close(fd) != 0) return fail(-1);
    return true;
}

void FileUtil::syncFolder(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
