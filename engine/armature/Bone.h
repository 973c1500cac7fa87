#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/base.h"

namespace engine {

class Node;

/// One bone of an armature: its current pose, its place in the skeleton and the pictures it can show.
class Bone : public Ref {
public:
    /// A bone for the data (made by its armature); displays are added by the armature.
    static Bone* create(const BoneData& data, Bone* parent);
    /// Use create().
    Bone() = default;
    ~Bone() override;
    /// Takes the data's setup pose; false without data.
    bool init(const BoneData* data, Bone* parent);

    const std::string& getName() const { return data_->name; }
    /// The parent bone, or none for a root.
    Bone* getParentBone() const { return parent_; }

    /// Shows the display of an index (-1 none). With `force` the movements' keys no longer change it until the
    /// next change without force.
    void changeDisplayWithIndex(int index, bool force);
    /// The display shown, -1 for none.
    int getDisplayIndex() const { return displayIndex_; }
    /// How many displays the bone has.
    int getDisplayCount() const { return static_cast<int>(displays_.size()); }
    /// The picture shown now, or none.
    Node* getDisplayRenderNode() const;
    /// The picture of an index, or none.
    Node* getDisplayAt(int index) const;

    /// The current local pose.
    const BonePose& getPose() const { return pose_; }
    /// Takes a pose from the movement; the display index follows unless a forced change holds it.
    void setAnimatedPose(const BonePose& pose);
    /// Bone space to the armature's skeleton space, as of the last pose update.
    const AffineTransform& getBoneToArmatureTransform() const { return toArmature_; }
    /// Recomputes the transform from the pose and the parent's transform (parents go first).
    void updateTransform();

    /// Appends a picture (retained; none makes an empty slot).
    void addDisplay(Node* display);

private:
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    BonePose pose_;
    int displayIndex_ = -1;
    bool forcedDisplay_ = false;
    std::vector<Node*> displays_;
    AffineTransform toArmature_;
};

} // namespace engine
