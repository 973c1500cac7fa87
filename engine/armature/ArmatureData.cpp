#include "engine/armature/ArmatureData.h"

#include <algorithm>

namespace engine {

int ArmatureData::findBone(const std::string& bone) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

const MovementData* ArmatureData::findMovement(const std::string& movement) const
{
    for (const MovementData& m : movements)
        if (m.name == movement) return &m;
    return nullptr;
}

BonePose blendPoses(const BonePose& a, const BonePose& b, float t)
{
    BonePose p;
    p.x = a.x + (b.x - a.x) * t;
    p.y = a.y + (b.y - a.y) * t;
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
    p.scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    // An easing that overshoots its key must not fade past full or below nothing.
    p.opacity = std::clamp(a.opacity + (b.opacity - a.opacity) * t, 0.0f, 255.0f);
    p.display = t >= 1 ? b.display : a.display;
    p.z = t >= 1 ? b.z : a.z;
    return p;
}

BonePose ArmatureData::samplePose(const MovementData& movement, int bone, float frame, size_t& cursor) const
{
    const std::vector<KeyFrame>& keys = movement.tracks[static_cast<size_t>(bone)];
    if (keys.empty()) return bones[static_cast<size_t>(bone)].setup;
    if (frame <= keys.front().frame || keys.size() == 1) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // Time mostly moves forward by small steps: start from the last segment, step back only on a jump back.
    if (cursor >= keys.size() - 1 || keys[cursor].frame > frame) cursor = 0;
    while (cursor + 1 < keys.size() - 1 && keys[cursor + 1].frame <= frame) ++cursor;
    const KeyFrame& from = keys[cursor];
    const KeyFrame& to = keys[cursor + 1];
    float span = static_cast<float>(to.frame - from.frame);
    float t = span > 0 ? (frame - static_cast<float>(from.frame)) / span : 1.0f;
    BonePose p = blendPoses(from.pose, to.pose, applyEasing(from.easing, t));
    // A key's display and order hold until the next key is reached.
    p.display = from.pose.display;
    p.z = from.pose.z;
    return p;
}

} // namespace engine
