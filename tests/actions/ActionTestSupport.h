#pragma once

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "support/SceneTest.h"

namespace actiontest {

/// The game's frame step.
constexpr float kFrame = scene_test::FRAME;

/// A running scene with one node on it; frames stepped through the director like the game does.
class ActionTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        node = engine::Node::create();
        scene->addChild(node);
    }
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
