/*
 * Builds frame animations by appending steps to a list while keeping a running sum of their units,
 * from which the duration follows; creation from a frame list and from picture files goes through
 * addFrame, so its checks apply there too.
 */
#include "engine/textures/Animation.h"

namespace engine {

Animation* Animation::create() { return createWithInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) { addFrame(frame, 1); }

void Animation::addSpriteFrameWithFile(const std::string& filename) { addSpriteFrame(SpriteFrame::create(filename)); }

// A null frame or a negative stay is dropped without telling the caller. Stays of 1 and 2.5 bring
// totalUnits_ to 3.5.
void Animation::addFrame(SpriteFrame* frame, float delayUnits)
{
    if (!frame || delayUnits < 0) return;
    frames_.push_back({frame, delayUnits});
    totalUnits_ += delayUnits;
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->frames_ = frames_;
    copy->totalUnits_ = totalUnits_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace engine
