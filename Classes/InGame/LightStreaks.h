#pragma once

#include <vector>

#include "engine/scene/scene.h"

/// The glowing blade that follows the finger during the cutting bonus: a pointed white-and-orange streak of the
/// last few finger positions, sparks at the fingertip, and a slash event for every step of the finger.
class LightStreaks : public engine::Layer {
public:
    /// Trail points kept at most.
    static constexpr size_t MAX_POINTS = 16;

    static LightStreaks* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    /// Drops the oldest point while three or more remain, so an idle trail shrinks.
    void removeNail(float dt);
    /// Rebuilds the streak's triangles from the points.
    void onDraw(float dt);

    /// The trail points, oldest first, in pixels.
    const std::vector<engine::Vec2>& getPoints() const { return points_; }
    /// The streak's triangles as last drawn.
    const engine::DrawNode* getStreak() const { return streak_; }

private:
    void addPoint(const engine::Vec2& pixels);

    std::vector<engine::Vec2> points_;
    engine::Vec2 current_, previous_;
    engine::ParticleSystem* sparks_ = nullptr;
    engine::DrawNode* streak_ = nullptr;
};
