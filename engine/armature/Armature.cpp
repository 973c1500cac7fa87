/*
 * Builds a figure's bones from shared skeleton data and draws their pictures, which are not child
 * nodes. Each frame update lets the animation pose the bones and recompute their transforms; draw
 * then places each shown picture by its bone's transform, the fixed offset and the node's
 * transform. Measuring the box and drawing apply the same offset, so the two agree. The armature
 * holds a reference to its bones and its animation, while the animation only points back.
 */
#include "engine/armature/Armature.h"

#include <algorithm>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/BoneDisplay.h"
#include "engine/base/Log.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createWithInit<Armature>(name); }

Armature::~Armature()
{
    // Another holder may keep the animation alive after the armature, so its back pointer is
    // cleared first; the animation checks it before use.
    if (animation_) {
        animation_->armature_ = nullptr;
        animation_->release();
    }
    for (Bone* bone : bones_) bone->release();
}

bool Armature::init(const std::string& name)
{
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("Armature: no armature named %s (is its file added?)", name.c_str());
        return false;
    }
    setName(name);
    for (const BoneData& b : data_->bones) {
        // The index looks into the bones built so far, which works because the data lists parents
        // before children.
        Bone* parent = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)] : nullptr;
        Bone* bone = Bone::create(b, parent);
        bone->retain();
        for (const DisplayData& d : b.displays) bone->addDisplay(createBoneDisplay(d));
        bones_.push_back(bone);
    }
    animation_ = ArmatureAnimation::create(this);
    animation_->retain();
    // The transforms must exist before the box below is measured from them.
    updateBoneTransforms();
    // Like any node: the content size is the setup pose's picture box, and the default anchor keeps the skeleton's
    // origin at the node's position.
    Rect box;
    // The offset is still zero here, so the box comes out in skeleton space. A box from (-20, 0)
    // sized 40 by 100 gives the offset (20, 0) and the anchor (0.5, 0).
    if (pictureBox(box)) {
        offset_ = -box.origin;
        setContentSize(box.size);
        if (box.size.width > 0 && box.size.height > 0)
            setAnchorPoint(Vec2(offset_.x / box.size.width, offset_.y / box.size.height));
    }
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const
{
    for (Bone* bone : bones_)
        if (bone->getName() == name) return bone;
    return nullptr;
}

void Armature::updateBoneTransforms()
{
    for (Bone* bone : bones_) bone->updateTransform();
}

bool Armature::pictureBox(Rect& box) const
{
    bool any = false;
    for (Bone* bone : bones_) {
        Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        AffineTransform toNode = bone->getBoneToArmatureTransform();
        toNode.tx += offset_.x;
        toNode.ty += offset_.y;
        Rect r = toNode.apply(display->getBoundingBox());
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    return any;
}

Rect Armature::getBoundingBox() const
{
    Rect box;
    // With no picture showing, the box is an empty one at the skeleton's origin.
    if (!pictureBox(box)) box = Rect(offset_, Size::ZERO);
    return getNodeToParentTransform().apply(box);
}

void Armature::update(float dt)
{
    // A movement listener may remove this armature from its parent: keep it alive to the end of the frame.
    retain();
    animation_->update(dt);
    autorelease();
}

void Armature::sortDrawOrder()
{
    // The sizes differ before the first sort; later a sort runs only when some bone's z has
    // changed since the last one.
    bool changed = drawOrder_.size() != bones_.size();
    if (!changed)
        for (size_t i = 0; i < bones_.size(); ++i) changed = changed || drawnZ_[i] != bones_[i]->getPose().z;
    if (!changed) return;
    drawOrder_ = bones_;
    drawnZ_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) drawnZ_[i] = bones_[i]->getPose().z;
    // Starting from bone order with a stable sort keeps bones of equal z in that order.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Bone* a, const Bone* b) { return a->getPose().z < b->getPose().z; });
}

void Armature::draw(Renderer* renderer, const AffineTransform& transform)
{
    sortDrawOrder();
    for (Bone* bone : drawOrder_) {
        Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        // The pictures are not children: the armature passes its own opacity and colour on, with the bone's fade,
        // which an overshooting easing may carry past either end.
        float opacity = getDisplayedOpacity() * bone->getPose().opacity / 255.0f + 0.5f;
        display->updateDisplayedOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
        display->updateDisplayedColor(getDisplayedColor());
        AffineTransform toWorld = bone->getBoneToArmatureTransform();
        toWorld.tx += offset_.x;
        toWorld.ty += offset_.y;
        display->visit(renderer, toWorld.then(transform));
    }
}

} // namespace engine
