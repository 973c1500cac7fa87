#pragma once

#include <memory>
#include <string>

#include "InGame/LevelData.h"

/// Reads numbered levels (from 1) from the level file for the developer scenes and tools.
class LevelLoader {
public:
    /// The level file, found along the search path.
    static constexpr const char* LEVEL_FILE = "levels/levels.json";

    /// Level n of the file (an asset name or an absolute path); the default level when the file is missing or
    /// damaged or has no level n. The caller owns the answer.
    static std::unique_ptr<LevelData> load(int n, const std::string& fileName = LEVEL_FILE);
    /// Level n of a level file's text; the default level when the text does not parse or has no level n.
    static std::unique_ptr<LevelData> fromText(const std::string& text, int n);
};
