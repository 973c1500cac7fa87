#pragma once

#include <string>
#include <vector>

/// File and folder operations on the device, and listings and reads of the packaged assets.
/// Asset paths are relative to the asset root; a leading "assets/" (as the listings answer them) is allowed.
/// On the desktop the asset root is the engine's assets folder, which holds what the package's "assets/" holds.
class FileUtil {
public:
    /// Creates the folder and every missing parent (a trailing "/" is ignored), permission 0700.
    static bool createDir(const std::string& path);
    /// Deletes every file and sub-folder inside path, and path itself when alsoSelf is set.
    static bool deleteContentsInDir(const std::string& path, bool alsoSelf);
    /// Appends the names of the sub-folders of path.
    static void getSubDirs(const std::string& path, std::vector<std::string>& out);
    /// Appends the names of the sub-folders of an asset folder.
    static void getSubdirsInAssets(const std::string& path, std::vector<std::string>& out);
    /// Appends "assets/" + path + "/" + name for every file of an asset folder whose name ends with suffix
    /// (exact comparison; every file when suffix is empty).
    static void getFilePathsInAssets(const std::string& path, std::vector<std::string>& out,
                                     const std::string& suffix = "");
    /// The whole content of an asset file, or the empty string when it cannot be opened.
    static std::string contentOfFileInResource(const std::string& path);

    /// Whether a file or folder exists.
    static bool fileExists(const std::string& path);
    /// Deletes a file.
    static bool deleteFile(const std::string& path);
    /// Moves a file, across file systems too.
    static bool moveFile(const std::string& from, const std::string& to);
    /// Renames a file in place, replacing the target.
    static bool renameFile(const std::string& from, const std::string& to);
    /// Writes the bytes of data to path, replacing the file; false when it cannot be written.
    static bool writeFile(const std::string& data, const std::string& path);
    /// Writes the bytes of data to path and flushes them to the disk before closing; false on any failure, with
    /// the system's reason in `reason` when given.
    static bool writeFileDurably(const std::string& data, const std::string& path, std::string* reason = nullptr);
    /// Flushes a folder's entries (a rename or a new file in it) to the disk.
    static void syncFolder(const std::string& path);
};
