#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace engine {
class Armature;
class EventCustom;
class Speed;
}

/// The monkey ball of a wheel level's cutting bonus: it floats in the middle of the screen, counts every slash
/// that crosses it for five seconds of cutting, then explodes and hands over its bubble count.
class CutTheMoon : public engine::LayerColor {
public:
    enum cut_mode { cut_mode_cutting = 1, cut_mode_slow = 2, cut_mode_explode = 3, cut_mode_tutorial = 5 };

    /// Seconds of cutting before the ball explodes.
    static constexpr float CUT_SECONDS = 5.0f;
    /// Seconds of slow motion after a hit.
    static constexpr float SLOW_SECONDS = 0.5f;
    /// Distance from the ball's centre within which a slash hits.
    static constexpr float HIT_RADIUS = 132.0f;
    /// Seconds from the explosion to the hand-over of the bubble count.
    static constexpr float EXPLODE_DELAY = 1.2f;
    /// The name of the slash event: its user data points at two points, the current and the previous finger.
    static constexpr const char* CHECK_COLLISION_EVENT = "checkcollision_event";

    /// A ball holding n bubbles at first, in a mode (5 waits for the tutorial, 1 cuts at once).
    static CutTheMoon* create(int n, cut_mode mode);
    bool init(int n, cut_mode mode);

    void setMode(cut_mode mode) { mode_ = mode; }
    cut_mode getMode() const { return mode_; }
    int getBubbleCount() const { return bubbleCount_; }
    float getActiveTime() const { return activeTime_; }
    /// 1 at first; 0 after a slash that showed slash A, 1 after one that showed B.
    int getSlashAlternation() const { return alternation_; }
    /// The ball's centre in the parent's coordinates, where the trail's slashes are measured.
    engine::Vec2 ballCentre() const;

    /// Runs on every slash through the ball.
    void setBubbleCutCallback(std::function<void()> f) { onCut_ = std::move(f); }
    /// Runs once, with the bubble count, after the explosion.
    void setExplodeCallback(std::function<void(int)> f) { onExplode_ = std::move(f); }

    /// The slash event: a segment between two finger positions in the parent's coordinates.
    void onCheckCollision(engine::EventCustom* event);
    /// Whether a slash from a to b, in the parent's coordinates, crosses the ball; counts it when it does.
    bool checkSlash(const engine::Vec2& a, const engine::Vec2& b);
    /// One slash through the ball along d (a unit vector).
    void doBallOnCut(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& d);
    /// The end of the cutting: the ball bursts.
    void doBallExplode();
    /// Hands the bubble count to the explode callback.
    void onBallExplode(float dt);
    void update(float dt) override;

    using engine::LayerColor::init;

private:
    void playSlash(engine::Sprite* slash, const char* animation, const engine::Vec2& d);
    void playMonkey(const char* movement, const char* then);
    /// A one-off effect in the container at the ball, removed when it has played.
    engine::Sprite* addEffect(const char* animation, const engine::Vec2& at, int order, float wait);

    cut_mode mode_ = cut_mode_cutting;
    int bubbleCount_ = 0;
    int alternation_ = 1;
    float slowTime_ = 0;
    float activeTime_ = 0;
    bool exploded_ = false;
    engine::Sprite* container_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    engine::Armature* monkey_ = nullptr;
    engine::Sprite* slashA_ = nullptr;
    engine::Sprite* slashB_ = nullptr;
    engine::Speed* float_ = nullptr;
    std::function<void()> onCut_;
    std::function<void(int)> onExplode_;
};
