#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

/// The loaded armature files and the skeletons they define, by name.
class ArmatureDataManager {
public:
    /// The process-wide manager.
    static ArmatureDataManager* getInstance();

    /// Reads an armature file (and loads its sprite sheets) unless it is loaded; every add counts, and the file
    /// stays until removed as often. False with a log line when it cannot be read.
    bool addArmatureFileInfo(const std::string& file);
    /// Takes back one add; the last one drops the file's skeletons (armatures already made keep theirs).
    void removeArmatureFileInfo(const std::string& file);
    /// Whether the file is loaded.
    bool isArmatureFileLoaded(const std::string& file) const { return files_.count(file) != 0; }
    /// The skeleton of a name (the most recently added file wins a clash), or none.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    /// Drops every file whatever its count (tests, shutdown).
    void removeAll();

private:
    ArmatureDataManager() = default;
    struct LoadedFile {
        int uses = 0;
        uint64_t order = 0;
        ArmatureFileData data;
    };
    void rebuildNames();

    std::map<std::string, LoadedFile> files_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
    uint64_t nextOrder_ = 0;
};

} // namespace engine
