#pragma once

// The bucket area as the game view places it, on a running scene with physics, its callbacks recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "InGame/Scoring.h"
#include "app/FieldStage.h"
#include "support/SceneTest.h"

namespace bucket_test {

class BucketTest : public scene_test::SceneTest {
protected:
    engine::Scene* makeScene() override { return FieldStage::createScene(); }
    void SetUp() override
    {
        SceneTest::SetUp();
        FieldStage::loadContent();
        build(1);
    }

    /// A new area over the one before, its draws dealt from seed.
    void build(long seed)
    {
        if (view) view->removeFromParent();
        ::srand48(seed);
        scores.clear();
        energies.clear();
        sounds.clear();
        landings.clear();
        allFell = feverStarted = 0;
        view = engine::Node::create();
        view->setContentSize(engine::Size(FieldStage::VIEW_WIDTH, FieldStage::VIEW_HEIGHT));
        view->setPosition(0, FieldStage::VIEW_Y);
        scene->addChild(view);
        scoring = Scoring::create(FieldStage::SPIDER_KIND, FieldStage::fieldRect(), FieldStage::BUCKET_HEIGHT);
        view->addChild(scoring, 5);
        scoring->setOnScoreAddedCallback([this](int n) { scores.push_back(n); });
        scoring->setOnEnergyAddedCallback([this](float e) { energies.push_back(e); });
        scoring->setOnAllBubblesFallIntoBucketsCallback([this] { ++allFell; });
        scoring->setOnFeverStartedCallback([this] { ++feverStarted; });
        scoring->setEffectObserver([this](int id) { sounds.push_back(id); });
        scoring->setLandingObserver([this](const Scoring::Landing& l) {
            landings.push_back(l);
            // Kept alive so that no later bubble can reuse the address.
            ended.emplace_back(const_cast<Bubble*>(l.bubble));
        });
    }

    /// The centre of a bucket's opening, a little inside it, in the area's coordinates.
    engine::Vec2 insideBucket(int i) const
    {
        const engine::Rect& b = scoring->getBuckets()[static_cast<size_t>(i)];
        engine::Vec2 row = scoring->getBucketRowPosition();
        return engine::Vec2(row.x - FieldStage::VIEW_WIDTH / 2 + b.getMidX(),
                            row.y + b.size.height - Bubble::BUBBLE_RADIO - 4);
    }

    /// A bubble thrown into the area and then held still at a point of it.
    Bubble* bubbleAt(const engine::Vec2& at)
    {
        Bubble* b = Bubble::create(Bubble::bubble_normal, 0);
        scoring->addShootBubble(b);
        b->setPosition(at);
        b->getPhysicsBody()->setVelocity(engine::Vec2::ZERO);
        return b;
    }

    void stepUntilSettled(int limit = 24 * 60)
    {
        for (int i = 0; i < limit && scoring->hasFallingBubbles(); ++i) frames(1);
    }

    int soundCount(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

    engine::Node* view = nullptr;
    Scoring* scoring = nullptr;
    std::vector<int> scores;
    std::vector<float> energies;
    std::vector<int> sounds;
    std::vector<Scoring::Landing> landings;
    std::vector<engine::RefPtr<Bubble>> ended;
    int allFell = 0, feverStarted = 0;
};

} // namespace bucket_test
