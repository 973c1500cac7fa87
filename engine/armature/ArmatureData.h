#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Easing.h"

namespace engine {

/// A bone's local transform and look at one instant: relative to its parent bone, y up, degrees clockwise.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    /// 0 to 255; kept as a float so that fades interpolate smoothly.
    float opacity = 255;
    /// Which of the bone's displays shows; -1 shows none.
    int display = 0;
    /// Draw order among the armature's bones; ties go by bone order.
    int z = 0;
};

/// One picture a bone can show: a sprite frame placed in the bone's space.
struct DisplayData {
    std::string frame;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float anchorX = 0.5f, anchorY = 0.5f;
};

/// A bone of the skeleton: its place in the hierarchy, its setup pose and its displays.
struct BoneData {
    std::string name;
    /// Index of the parent bone, -1 for a root; parents always come before their children.
    int parent = -1;
    BonePose setup;
    std::vector<DisplayData> displays;
};

/// A bone's pose at one frame of a movement, and how it eases to the next key.
struct KeyFrame {
    int frame = 0;
    BonePose pose;
    Easing easing = Easing::LINEAR;
};

/// A named animation of the skeleton.
struct MovementData {
    std::string name;
    /// Length in frames (at least 1).
    int duration = 1;
    /// Whether it starts over when it ends.
    bool loop = false;
    /// Frames to blend in from the pose the armature had when the movement was started.
    int durationTo = 0;
    /// Per bone (same index as the bones), its keys in frame order; empty: the bone keeps its setup pose.
    std::vector<std::vector<KeyFrame>> tracks;
};

/// One skeleton with its movements, as read from an armature file.
struct ArmatureData {
    std::string name;
    /// Frames per second of the movements.
    float frameRate = 24;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    /// The index of a bone, or -1.
    int findBone(const std::string& bone) const;
    /// The movement of a name, or none.
    const MovementData* findMovement(const std::string& movement) const;
    /// The pose of a bone at a frame of a movement; `cursor` remembers the key segment between calls (start at 0).
    BonePose samplePose(const MovementData& movement, int bone, float frame, size_t& cursor) const;
};

/// Everything one armature file holds.
struct ArmatureFileData {
    /// Sprite sheets (plist paths as the file services take them) to load before the armatures are made.
    std::vector<std::string> sheets;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

/// Interpolates two poses: the continuous parts by t, the display and order taken from `a` until t reaches 1.
BonePose blendPoses(const BonePose& a, const BonePose& b, float t);

} // namespace engine
