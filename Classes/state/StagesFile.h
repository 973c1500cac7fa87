#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "state/StageData.h"

/// The text formats of the campaign: a mission's "stages.json" and the saved progress of all stages.
namespace StagesFile {

/// The stages of one "stages.json" text for the mission at that index; false when the text is no JSON array.
bool read(const std::string& text, int mission, std::vector<std::unique_ptr<StageData>>& out);

/// Puts saved progress ({"v", "dat": [[{"sc", "st", "ul"}, ...], ...]}) onto the stages; entries beyond the
/// stages, and members of the wrong type, are ignored.
void applyProgress(const Json::Value& saved, const std::vector<std::vector<std::unique_ptr<StageData>>>& missions);

/// The compact saved-progress text of the stages.
std::string progressText(const std::vector<std::vector<std::unique_ptr<StageData>>>& missions);

} // namespace StagesFile
