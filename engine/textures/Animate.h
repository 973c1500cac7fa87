#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/textures/Animation.h"

namespace engine {

class Sprite;

/// Plays a frame animation on a sprite: each frame for its share of the duration, the animation's loops one
/// after another; at the end the sprite gets its earlier frame back if the animation asks for that.
class Animate : public ActionInterval {
public:
    /// An action playing the animation; none without one.
    static Animate* create(Animation* animation);

    /// Use create(); public so createWithInit can build it.
    Animate() = default;
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    Animate* clone() const override;
    /// The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> animation_;
    std::vector<float> starts_;  // each frame's start as a fraction of one play
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

} // namespace engine
