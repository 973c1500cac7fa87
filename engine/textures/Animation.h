#pragma once

#include <string>
#include <vector>

#include "engine/textures/SpriteFrame.h"

namespace engine {

/// A frame animation: sprite frames each shown for some units of the delay per unit, played a number of times.
class Animation : public Ref {
public:
    /// One step: a frame and how many delay units it stays.
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1;
    };

    /// An empty animation.
    static Animation* create();
    /// Frames of one unit each, `delay` seconds per frame, played `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0, unsigned loops = 1);

    /// Use the create functions; public so createWithInit can build it.
    Animation() = default;
    bool init() { return true; }

    /// Appends a frame of one unit.
    void addSpriteFrame(SpriteFrame* frame);
    /// Appends the whole of a picture file as a frame.
    void addSpriteFrameWithFile(const std::string& filename);
    /// Appends a frame of some units.
    void addFrame(SpriteFrame* frame, float delayUnits);
    const std::vector<Frame>& getFrames() const { return frames_; }

    /// Seconds per delay unit.
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// The sum of every frame's units.
    float getTotalDelayUnits() const { return totalUnits_; }
    /// Seconds of one play.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    /// How many times it plays.
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    /// Whether the sprite gets its earlier frame back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    /// A copy sharing the frames.
    Animation* clone() const;

private:
    std::vector<Frame> frames_;
    float totalUnits_ = 0;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
