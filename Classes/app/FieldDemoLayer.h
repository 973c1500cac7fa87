#pragma once

#include "InGame/AimLine.h"
#include "InGame/Bubble.h"
#include "app/FieldStage.h"
#include "engine/scene/scene.h"

/// A developer screen that plays a level's field as the game view places it: drag to aim, release to fire the
/// loaded bubble toward the finger.
class FieldDemoLayer : public engine::Layer {
public:
    /// The demo of level n (from 1) of the level file, with the content it shows loaded.
    static FieldDemoLayer* create(int levelNumber);
    bool init(int levelNumber);

    using engine::Layer::init;

private:
    /// The launch direction toward a touch, or zero when the touch cannot fire.
    engine::Vec2 directionTo(const engine::Vec2& world) const;
    void aim(const engine::Vec2& world);
    void fire(const engine::Vec2& world);
    void load();

    FieldStage stage_;
    AimLine* aimLine_ = nullptr;
    engine::RefPtr<Bubble> loaded_;
};
