#pragma once

#include <gtest/gtest.h>

#include "engine/actions/actions.h"

namespace actiontest {

/// The game's frame step.
constexpr float kFrame = 1.0f / 24;

/// A running scene with one node on it; frames stepped through the director like the game does.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->step(dt);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

/// A node that counts its destructions, to see what a frame frees.
class CountedNode : public engine::Node {
public:
    static CountedNode* create() { return engine::createWithInit<CountedNode>(); }
    ~CountedNode() override { ++destroyed; }
    static inline int destroyed = 0;
};

} // namespace actiontest
