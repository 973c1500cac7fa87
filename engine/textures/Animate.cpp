/*
 * Turns an action's progress into sprite frames. init lays the frames out as start fractions of
 * one play and makes the action last for all loops; startWithTarget remembers the sprite and its
 * frame, update picks the frame for the moment, and stop may put the old one back.
 */
#include "engine/textures/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createWithInit<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    animation_ = animation;
    float units = animation->getTotalDelayUnits();
    float at = 0;
    starts_.clear();
    for (const Animation::Frame& f : animation->getFrames()) {
        // Delays 1, 1, 2 with a total of 4 give starts 0, 0.25 and 0.5.
        starts_.push_back(units > 0 ? at / units : 0);
        at += f.delayUnits;
    }
    return initWithDuration(animation->getDuration() * animation->getLoops());
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const
{
    Animation* backwards = Animation::create();
    const std::vector<Animation::Frame>& frames = animation_->getFrames();
    for (auto f = frames.rbegin(); f != frames.rend(); ++f) backwards->addFrame(f->spriteFrame.get(), f->delayUnits);
    backwards->setDelayPerUnit(animation_->getDelayPerUnit());
    backwards->setLoops(animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // Any target that is not a sprite leaves sprite_ null, and update then does nothing.
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shown_ = -1;
}

void Animate::stop()
{
    // Must come before sprite_ is cleared.
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(original_.get());
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const std::vector<Animation::Frame>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    unsigned loops = std::max(1u, animation_->getLoops());
    // The end counts as 1, not as a wrapped 0, so the last frame stays.
    float within = 1;
    if (t < 1) {
        float progress = t * loops;
        within = progress - std::floor(progress);
    }
    // Picks the last start not after within: two loops at t 0.65 give progress 1.3, within 0.3
    // and, with the starts above, index 1.
    int index = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), within) - starts_.begin()) - 1;
    index = std::clamp(index, 0, static_cast<int>(frames.size()) - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[index].spriteFrame.get());
}

} // namespace engine
