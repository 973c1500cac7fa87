#pragma once

#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

/// Reads the JSON armature format (docs/armature-format.md) into skeletons and movements.
class ArmatureFileReader {
public:
    /// Parses a whole file's text; `folder` (empty or ending with '/') resolves the sheet names, `fileName` names
    /// the file in log lines. Bad parts are logged and skipped; false when nothing usable is left.
    static bool read(const std::string& text, const std::string& folder, const std::string& fileName,
                     ArmatureFileData& out);
};

} // namespace engine
