#pragma once

#include <string>
#include <vector>

namespace engine {

/// The file services: a search path over the assets root, whole-file reads and the writable folder.
class FileUtils {
public:
    /// The process-wide instance.
    static FileUtils* getInstance();

    /// The folder every search path is relative to (ends with '/').
    void setAssetsRoot(const std::string& dir);
    const std::string& getAssetsRoot() const { return assetsRoot_; }
    /// Replaces the search paths (relative to the assets root, or absolute).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// The full path of an asset found along the search paths; the name itself when it is absolute; empty when missing.
    std::string fullPathForFilename(const std::string& name) const;
    /// Whether an asset or an absolute file exists.
    bool isFileExist(const std::string& name) const;
    /// Whether a folder exists (absolute, or along the search paths).
    bool isDirectoryExist(const std::string& name) const;

    /// The whole file as bytes (asset name or absolute path); empty when it cannot be read.
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    /// The whole file as text; empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    /// Writes a whole file (absolute path); false on failure.
    bool writeStringToFile(const std::string& data, const std::string& path) const;

    /// The writable folder (ends with '/'); created when set.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    /// Creates a folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    /// Removes a folder and everything in it.
    bool removeDirectory(const std::string& path) const;
    /// Removes a file; on failure the system's reason goes to `reason` when given.
    bool removeFile(const std::string& path, std::string* reason = nullptr) const;
    /// Renames a file or folder, replacing the target; on failure the system's reason goes to `reason` when given.
    bool renameFile(const std::string& from, const std::string& to, std::string* reason = nullptr) const;
    /// The names (not paths) in a folder, sorted; empty when it is missing.
    std::vector<std::string> listDirectory(const std::string& path) const;

private:
    FileUtils();
    std::string searchRoot(const std::string& searchPath) const;
    std::string assetsRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace engine
