#pragma once

// A field standing as the game view places it, on a running scene, with its bucket-area calls and sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "InGame/GameBase.h"
#include "InGame/Scoring.h"
#include "app/FieldStage.h"
#include "engine/scene/scene.h"

namespace fieldtest {

constexpr float kFrame = 1.0f / 24;

/// A level of the given bubbles: {column, row, colour, kind}.
inline LevelData levelOf(std::initializer_list<GraphData> bubbles)
{
    LevelData level;
    level.queue = 30;
    level.graph.assign(bubbles.begin(), bubbles.end());
    return level;
}

/// Row 0 filled with black stones: an anchor that never matches.
inline std::vector<GraphData> blackRoof()
{
    std::vector<GraphData> roof;
    for (int c = 0; c < 11; ++c) roof.push_back({c, 0, -1, Bubble::bubble_black});
    return roof;
}

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = FieldStage::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        ::srand48(1);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// Builds the field of a level, starts it and waits until it is ready.
    void build(const LevelData& level)
    {
        // A field built before goes, with whatever of it was still playing.
        if (stage.view) {
            stage.scoring->setCallObserver(nullptr);
            stage.field->setEffectObserver(nullptr);
            stage.view->removeFromParent();
        }
        calls.clear();
        sounds.clear();
        stage = FieldStage::build(scene, 0, level);
        field = stage.field;
        scoring = stage.scoring;
        scoring->setCallObserver([this](const Scoring::Call& call) { calls.push_back(call); });
        field->setEffectObserver([this](int id) { sounds.push_back(id); });
        field->startGame();
        stepUntilReady();
    }
    void build(std::vector<GraphData> bubbles)
    {
        LevelData level = levelOf({});
        level.graph = std::move(bubbles);
        build(level);
    }

    static void steps(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(kFrame);
    }
    void stepUntilReady(int limit = 24 * 60)
    {
        for (int i = 0; i < limit && !field->isReady() && field->getState() != GameBase::map_state_finish; ++i)
            steps(1);
    }

    /// The direction from the launch point to a cell's centre.
    engine::Vec2 aimAt(int column, int row) const
    {
        return field->convertNodeToParentSpace(field->getBubblePos(column, row)) - field->getLaunchPoint();
    }

    /// Fires a new bubble and steps until the field is ready again; whether the field took it.
    bool shoot(int kind, int colour, const engine::Vec2& direction)
    {
        return fire(Bubble::create(static_cast<Bubble::bubble_type>(kind), colour), direction);
    }
    /// Fires a bubble made by the test and steps until the field is ready again; whether the field took it.
    bool fire(Bubble* bubble, const engine::Vec2& direction)
    {
        calls.clear();
        sounds.clear();
        bool accepted = field->shoot_bubble(bubble, direction);
        if (accepted) stepUntilReady();
        return accepted;
    }

    /// The calls of a kind made so far.
    std::vector<Scoring::Call> callsOf(Scoring::Call::Kind kind) const
    {
        std::vector<Scoring::Call> out;
        for (const Scoring::Call& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    bool played(int id) const { return std::find(sounds.begin(), sounds.end(), id) != sounds.end(); }

    /// [column, row, kind, colour] of a report list, sorted.
    static std::vector<GameBase::ShotReport::Entry> sorted(std::vector<GameBase::ShotReport::Entry> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    engine::Scene* scene = nullptr;
    FieldStage stage;
    GameBase* field = nullptr;
    Scoring* scoring = nullptr;
    std::vector<Scoring::Call> calls;
    std::vector<int> sounds;
};

} // namespace fieldtest
