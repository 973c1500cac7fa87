/*
 * Holds one bone's pose, the pictures it can show and its transform into armature space.
 * setAnimatedPose only stores the pose; updateTransform must follow, parents before children,
 * because a child builds on its parent's finished matrix.
 */
#include "engine/armature/Bone.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Bone* Bone::create(const BoneData& data, Bone* parent) { return createWithInit<Bone>(&data, parent); }

Bone::~Bone()
{
    for (Node* d : displays_) safeRelease(d);
}

bool Bone::init(const BoneData* data, Bone* parent)
{
    if (!data) return false;
    // The data and the parent are kept as plain pointers, so both must stay alive while the bone
    // uses them.
    data_ = data;
    parent_ = parent;
    pose_ = data->setup;
    displayIndex_ = pose_.display;
    updateTransform();
    return true;
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    // An index outside the list shows nothing: with three displays, 3 gives -1.
    displayIndex_ = index < 0 || index >= static_cast<int>(displays_.size()) ? -1 : index;
    forcedDisplay_ = force;
}

Node* Bone::getDisplayRenderNode() const { return getDisplayAt(displayIndex_); }

Node* Bone::getDisplayAt(int index) const
{
    return index < 0 || index >= static_cast<int>(displays_.size()) ? nullptr : displays_[static_cast<size_t>(index)];
}

void Bone::setAnimatedPose(const BonePose& pose)
{
    pose_ = pose;
    if (!forcedDisplay_)
        displayIndex_ = pose.display < 0 || pose.display >= static_cast<int>(displays_.size()) ? -1 : pose.display;
}

void Bone::updateTransform()
{
    // Same convention as a node: rotation clockwise on screen, scale before rotation.
    float r = degreesToRadians(pose_.rotation);
    float c = std::cos(r), s = std::sin(r);
    // At 90 degrees with scale 2 on both axes, a and d are about 0, b is -2 and c is 2.
    AffineTransform local;
    local.a = c * pose_.scaleX;
    local.b = -s * pose_.scaleX;
    local.c = s * pose_.scaleY;
    local.d = c * pose_.scaleY;
    local.tx = pose_.x;
    local.ty = pose_.y;
    toArmature_ = parent_ ? local.then(parent_->toArmature_) : local;
}

void Bone::addDisplay(Node* display)
{
    safeRetain(display);
    displays_.push_back(display);
}

} // namespace engine
