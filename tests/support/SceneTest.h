#pragma once

// A running scene for tests, with frames stepped and touches sent through the director like the game does.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace scene_test {

/// The game's frame step.
constexpr float FRAME = 1.0f / 24;

/// A fresh director running a new scene; the director is reset again afterwards.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = makeScene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
    }
    /// The scene to run: an empty one unless a fixture wants another kind.
    virtual engine::Scene* makeScene() { return engine::Scene::create(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// Steps the director `count` frames of `dt` seconds.
    static void frames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->step(dt);
    }
    /// Sends one touch phase at a point.
    static void touch(engine::EventTouch::Phase phase, float x, float y, int id = 1)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, engine::Vec2(x, y));
    }

    engine::Scene* scene = nullptr;
};

} // namespace scene_test
