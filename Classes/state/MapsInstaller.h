#pragma once

#include <string>
#include <vector>

/// Brings the writable copy of the maps folder up to date with the shipped one: the shared map sheet and each
/// map folder by its version. Each copy writes its version file last, so a copy cut short is made again at the
/// next start; a copy whose files are missing or of the wrong size is made again too.
class MapsInstaller {
public:
    /// Version of a missing or unreadable shipped file.
    static constexpr int SHIPPED_MISSING = -1;
    /// Version of a missing or unreadable installed file: below any shipped one.
    static constexpr int INSTALLED_MISSING = -10087;

    /// An installer from the "maps/" folder under shippedRoot into the one under installedRoot (both ending in "/").
    MapsInstaller(std::string shippedRoot, std::string installedRoot);

    /// Copies what is out of date, logging each copy.
    void install();
    /// Copies one map folder again whatever the versions say (its installed copy is damaged); whether it worked.
    bool reinstallMap(const std::string& name);

    /// The "version" of a version file's text, or missing when the text is no JSON object.
    static int versionOf(const std::string& text, int missing);

private:
    void installSharedSheet();
    void installMap(const std::string& name);
    void copySharedSheet(const std::vector<std::string>& files, const std::string& versionText);
    bool copyMap(const std::string& name);
    // Whether each named file of the shipped folder is in the installed one with the same size.
    bool holdsCopies(const std::string& folder, const std::vector<std::string>& names) const;

    std::string shippedRoot_;
    std::string installedRoot_;
};
