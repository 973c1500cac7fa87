#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

/// A skeletal figure made by name from the loaded armature files: bones showing sprite frames, posed by its
/// animation every frame.
class Armature : public Node {
public:
    /// The armature of a name (its file added to ArmatureDataManager first), or none with a log line.
    static Armature* create(const std::string& name);
    /// Use create().
    Armature() = default;
    ~Armature() override;
    /// Builds the bones and their pictures in the setup pose; false for an unknown name.
    bool init(const std::string& name);

    /// The movement player.
    ArmatureAnimation* getAnimation() const { return animation_; }
    /// The bone of a name, or none.
    Bone* getBone(const std::string& name) const;
    /// Every bone, parents before children.
    const std::vector<Bone*>& getBones() const { return bones_; }
    /// The skeleton and movements it plays.
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }

    /// The box around the pictures shown now, in the parent's space.
    Rect getBoundingBox() const override;
    /// Recomputes every bone's transform from its pose (the animation calls it after posing).
    void updateBoneTransforms();

    /// Advances the animation by dt.
    void update(float dt) override;
    /// Draws the bones' pictures in bone order (z, then bone order).
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    // The box of the shown pictures in the node's own space; false when nothing shows.
    bool pictureBox(Rect& box) const;
    void sortDrawOrder();

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;
    std::vector<Bone*> drawOrder_;
    std::vector<int> drawnZ_;
    ArmatureAnimation* animation_ = nullptr;
    // Skeleton space to node space: the setup box's bottom left sits at the node's origin.
    Vec2 offset_;
};

} // namespace engine
