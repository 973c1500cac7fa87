/*
 * Copies the shared map sheet and the map folders from a shipped tree into a writable one,
 * choosing by the versions held in small JSON files. install() handles the sheet first, then each
 * shipped map folder; when the installed version is high enough, file sizes are still compared
 * before the copy is skipped. A copy deletes the installed version file first and writes it back
 * last, and only if each file went in, so that file marks a finished copy.
 */
#include "state/MapsInstaller.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/base.h"
#include "engine/core/core.h"
#include "services/FileUtil.h"
#include "services/JsonText.h"

namespace fs = std::filesystem;

namespace {
const char* const MAPS = "maps/";
const char* const SHEET_VERSION = "maps/mapassets_version.json";
const char* const SHEET_FILES[] = {"maps/mapassets.plist", "maps/mapassets.png"};
const char* const MAP_INFO = "mapinfo.json";

std::string readFile(const std::string& path) { return engine::FileUtils::getInstance()->getStringFromFile(path); }

bool isFile(const std::string& path)
{
    // The error_code overload makes a missing path or a failed query answer false instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The names of the files of a folder, sorted.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const std::string& name : engine::FileUtils::getInstance()->listDirectory(dir))
        if (isFile(dir + name)) names.push_back(name);
    return names;
}

bool copyFile(const std::string& from, const std::string& to)
{
    if (FileUtil::writeFileDurably(readFile(from), to)) return true;
    engine::log("MapsInstaller: cannot copy %s to %s", from.c_str(), to.c_str());
    return false;
}

// A version file goes in whole or not at all: written beside, then renamed over.
bool writeVersionFile(const std::string& text, const std::string& path)
{
    std::string part = path + ".part";
    if (!FileUtil::writeFileDurably(text, part) || !FileUtil::renameFile(part, path)) {
        engine::log("MapsInstaller: cannot write %s", path.c_str());
        FileUtil::deleteFile(part);
        return false;
    }
    // The rename changes the folder's entry, not the file's bytes, so the folder is synced as
    // well.
    FileUtil::syncFolder(fs::path(path).parent_path().string());
    return true;
}
} // namespace

MapsInstaller::MapsInstaller(std::string shippedRoot, std::string installedRoot)
    : shippedRoot_(std::move(shippedRoot)), installedRoot_(std::move(installedRoot))
{
}

// A JSON object without "version" counts as version 0, which still ranks above both missing
// values. A version that is not an int, such as "3" in quotes, counts as missing.
int MapsInstaller::versionOf(const std::string& text, int missing)
{
    Json::Value root;
    std::string error;
    if (text.empty() || !JsonText::parse(text, root, error) || !root.isObject()) return missing;
    const Json::Value& version = root["version"];
    if (version.isNull()) return 0;
    return version.isInt() ? version.asInt() : missing;
}

void MapsInstaller::install()
{
    FileUtil::createDir(installedRoot_ + MAPS);
    installSharedSheet();
    std::vector<std::string> names;
    FileUtil::getSubDirs(shippedRoot_ + MAPS, names);
    std::sort(names.begin(), names.end());
    // Only shipped folders are visited, so an installed map that is no longer shipped stays as it
    // is.
    for (const std::string& name : names) installMap(name);
}

void MapsInstaller::installSharedSheet()
{
    std::string shippedText = readFile(shippedRoot_ + SHEET_VERSION);
    int shipped = versionOf(shippedText, SHIPPED_MISSING);
    // The two missing values differ on purpose of the comparison below: with neither version file
    // readable, -10087 is less than -1 and the sheet is copied.
    int installed = versionOf(readFile(installedRoot_ + SHEET_VERSION), INSTALLED_MISSING);
    std::vector<std::string> sheet;
    // A sheet file that is not shipped is left out of the list, since it would otherwise fail both
    // the copy and the size check.
    for (const char* name : SHEET_FILES)
        if (isFile(shippedRoot_ + name)) sheet.push_back(name);
    if (installed >= shipped) {
        if (holdsCopies("", sheet)) return;
        engine::log("MapsInstaller: the installed map sheet is incomplete; copying it again");
    } else {
        engine::log("====mapassets v%d-->v%d", installed, shipped);
    }
    copySharedSheet(sheet, shippedText);
}

void MapsInstaller::copySharedSheet(const std::vector<std::string>& files, const std::string& versionText)
{
    FileUtil::deleteFile(installedRoot_ + SHEET_VERSION);
    bool copied = true;
    // copyFile stands left of the &&, so the remaining files are still tried after one has failed.
    for (const std::string& name : files) copied = copyFile(shippedRoot_ + name, installedRoot_ + name) && copied;
    // Without a version file the installed version reads as -10087 at the next start, which brings
    // the copy round again.
    if (copied && !versionText.empty()) writeVersionFile(versionText, installedRoot_ + SHEET_VERSION);
}

void MapsInstaller::installMap(const std::string& name)
{
    std::string shippedFolder = shippedRoot_ + MAPS + name + "/";
    std::string installedFolder = installedRoot_ + MAPS + name + "/";
    FileUtil::createDir(installedFolder);
    int shipped = versionOf(readFile(shippedFolder + MAP_INFO), SHIPPED_MISSING);
    int installed = versionOf(readFile(installedFolder + MAP_INFO), INSTALLED_MISSING);
    if (installed >= shipped) {
        // The list comes from the whole shipped folder, so the size of mapinfo.json is compared
        // too.
        if (holdsCopies(MAPS + name + "/", filesIn(shippedFolder))) return;
        engine::log("MapsInstaller: the installed map %s is incomplete; copying it again", name.c_str());
    } else {
        engine::log("====map%s v%d-->v%d", name.c_str(), installed, shipped);
    }
    copyMap(name);
}

bool MapsInstaller::reinstallMap(const std::string& name)
{
    engine::log("MapsInstaller: copying map %s again", name.c_str());
    return copyMap(name);
}

bool MapsInstaller::copyMap(const std::string& name)
{
    std::string shippedFolder = shippedRoot_ + MAPS + name + "/";
    std::string installedFolder = installedRoot_ + MAPS + name + "/";
    // The version file goes first, so a copy cut short while deleting cannot pass for a finished one.
    FileUtil::deleteFile(installedFolder + MAP_INFO);
    FileUtil::deleteContentsInDir(installedFolder, false);
    FileUtil::createDir(installedFolder);
    bool copied = true;
    // Takes only the regular files directly inside the folder. mapinfo.json is held back until the
    // others are in place.
    for (const std::string& file : filesIn(shippedFolder))
        if (file != MAP_INFO) copied = copyFile(shippedFolder + file, installedFolder + file) && copied;
    std::string info = readFile(shippedFolder + MAP_INFO);
    return copied && !info.empty() && writeVersionFile(info, installedFolder + MAP_INFO);
}

// Compares sizes, not contents, so a changed file of equal length passes. An empty list gives
// true, and a size that cannot be read on either side gives false.
bool MapsInstaller::holdsCopies(const std::string& folder, const std::vector<std::string>& names) const
{
    for (const std::string& name : names) {
        std::error_code a, b;
        auto shippedSize = fs::file_size(shippedRoot_ + folder + name, a);
        auto installedSize = fs::file_size(installedRoot_ + folder + name, b);
        if (a || b || shippedSize != installedSize) return false;
    }
    return true;
}
