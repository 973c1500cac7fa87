#pragma once

// A running scene with a physics world, frames stepped by the director, and a listener that writes down
// every contact event as "<event> <nodeA>/<nodeB>" with the node names in alphabetical order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "support/SceneTest.h"

class PhysicsTest : public scene_test::SceneTest {
protected:
    static constexpr float FRAME = scene_test::FRAME;

    engine::Scene* makeScene() override { return engine::Scene::createWithPhysics(); }
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
    }

    /// A named node anchored at its centre, with a body, added to a parent.
    engine::Node* addNode(engine::Node* parent, const std::string& name, const engine::Vec2& at,
                          engine::PhysicsBody* body)
    {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        node->setPosition(at);
        node->setPhysicsBody(body);
        parent->addChild(node);
        return node;
    }

    static engine::PhysicsBody* masked(engine::PhysicsBody* body, int category, int contactTest, int collision)
    {
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(contactTest);
        body->setCollisionBitmask(collision);
        return body;
    }

    static engine::PhysicsBody* staticBody(engine::PhysicsBody* body)
    {
        body->setDynamic(false);
        return body;
    }

    /// Registers a listener that records events; the hooks may answer begin and pre-solve or act.
    engine::PhysicsContactListener* record(std::function<bool(engine::PhysicsContact&)> begin = nullptr,
                                           std::function<bool(engine::PhysicsContact&)> preSolve = nullptr,
                                           std::function<void(engine::PhysicsContact&)> postSolve = nullptr)
    {
        auto* l = engine::PhysicsContactListener::create();
        l->onContactBegin = [this, begin](engine::PhysicsContact& c) {
            events.push_back("begin " + pair(c));
            return begin ? begin(c) : true;
        };
        l->onContactPreSolve = [this, preSolve](engine::PhysicsContact& c) {
            events.push_back("presolve " + pair(c));
            return preSolve ? preSolve(c) : true;
        };
        l->onContactPostSolve = [this, postSolve](engine::PhysicsContact& c) {
            events.push_back("postsolve " + pair(c));
            if (postSolve) postSolve(c);
        };
        l->onContactSeparate = [this](engine::PhysicsContact& c) { events.push_back("separate " + pair(c)); };
        world->addContactListener(l);
        return l;
    }

    static std::string pair(engine::PhysicsContact& c)
    {
        std::string a = c.getNodeA() ? c.getNodeA()->getName() : "?";
        std::string b = c.getNodeB() ? c.getNodeB()->getName() : "?";
        return a < b ? a + "/" + b : b + "/" + a;
    }

    /// How many recorded events start with the text.
    size_t count(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& e : events)
            if (e.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }

    engine::PhysicsWorld* world = nullptr;
    std::vector<std::string> events;
};
