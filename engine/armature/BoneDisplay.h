#pragma once

#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Node;

/// The picture of a bone display: a sprite of its frame placed in the bone's space (the engine's checker when the
/// frame is missing); none for a display without a frame. Autoreleased.
Node* createBoneDisplay(const DisplayData& display);

/// Loads a sprite sheet's frames for the armatures.
void loadArmatureSheet(const std::string& plist);
/// Drops a sprite sheet's frames once no armature file needs them.
void unloadArmatureSheet(const std::string& plist);

} // namespace engine
