/*
 * Keeps parsed armature files under their paths with a use count, and a second map from skeleton
 * name to data that is rebuilt whenever a file enters or leaves. Sprite sheets are loaded with the
 * first add of a file and unloaded when no remaining file lists them. Skeletons are handed out as
 * shared pointers, so they outlive the removal of their file.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>
#include <set>

#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/BoneDisplay.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file)
{
    auto found = files_.find(file);
    if (found != files_.end()) {
        // A repeated add only counts; the file keeps its place in the order that settles name
        // clashes.
        ++found->second.uses;
        return true;
    }
    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        log("ArmatureDataManager: cannot read %s", file.c_str());
        return false;
    }
    size_t slash = file.find_last_of('/');
    // The slash stays: "a/b/hero" gives "a/b/", and a bare file name gives an empty folder.
    std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    LoadedFile loaded;
    if (!ArmatureFileReader::read(text, folder, file, loaded.data)) return false;
    loaded.uses = 1;
    loaded.order = nextOrder_++;
    for (const std::string& sheet : loaded.data.sheets) loadArmatureSheet(sheet);
    files_[file] = std::move(loaded);
    rebuildNames();
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file)
{
    auto found = files_.find(file);
    if (found == files_.end() || --found->second.uses > 0) return;
    // Copied because the erase destroys the entry that holds the list.
    std::vector<std::string> sheets = found->second.data.sheets;
    files_.erase(found);
    std::set<std::string> stillUsed;
    for (const auto& f : files_) stillUsed.insert(f.second.data.sheets.begin(), f.second.data.sheets.end());
    for (const std::string& sheet : sheets)
        if (!stillUsed.count(sheet)) unloadArmatureSheet(sheet);
    rebuildNames();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void ArmatureDataManager::removeAll()
{
    while (!files_.empty()) {
        // Setting the count to 1 makes the next removal the last, so each round drops one file.
        files_.begin()->second.uses = 1;
        removeArmatureFileInfo(files_.begin()->first);
    }
}

void ArmatureDataManager::rebuildNames()
{
    std::vector<const LoadedFile*> inOrder;
    for (const auto& f : files_) inOrder.push_back(&f.second);
    // The map runs in path order; sorting by load order lets later files overwrite earlier
    // skeletons of the same name.
    std::sort(inOrder.begin(), inOrder.end(), [](const LoadedFile* a, const LoadedFile* b) { return a->order < b->order; });
    byName_.clear();
    for (const LoadedFile* f : inOrder)
        for (const auto& armature : f->data.armatures) byName_[armature->name] = armature;
}

} // namespace engine
