#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/textures/SpriteFrame.h"

namespace engine {

/// The named sprite frames of every loaded sheet (Apple XML property lists, docs/sprite-sheet-format.md).
class SpriteFrameCache {
public:
    /// The process-wide cache.
    static SpriteFrameCache* getInstance();

    /// Loads a sheet once; its texture is the one named in the sheet's metadata (beside the sheet) or the sheet's
    /// name with ".png". False (with a log line) when the sheet is missing or damaged.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Loads a sheet with a texture file of the caller's choice.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Whether a sheet has been loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// The frame names a loaded sheet added, in the sheet's order.
    std::vector<std::string> getSpriteFrameNamesOfFile(const std::string& plist) const;

    /// Adds or replaces one named frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of a name, or none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets one frame.
    void removeSpriteFrameByName(const std::string& name);
    /// Forgets the frames of one sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Forgets every frame and sheet.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;
};

} // namespace engine
