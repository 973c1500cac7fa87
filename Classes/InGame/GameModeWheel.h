#pragma once

#include "InGame/GameBase.h"

/// The wheel: a field of 21 cells in every row that turns around the monkey's pivot bubble when a shot lands;
/// bubbles turned out of the keep rectangle are thrown off, and the task is to free the monkey.
class GameModeWheel : public GameBase {
public:
    /// A wheel with its launch point and rectangle in the parent's coordinates, or none.
    static GameModeWheel* create(const engine::Vec2& launchPoint, const engine::Rect& fieldRect);

    bool init(const engine::Vec2& launchPoint, const engine::Rect& fieldRect) override;
    /// Every row has W cells.
    int getLineWidth(int row) override;
    engine::Vec2 getBubblePos(int column, int row) override;
    /// The pivot bubble alone, or nothing once the monkey is free.
    std::vector<Bubble*> getPivots() override;
    /// The collision check, without the readiness it reports after a shot.
    void checkMap() override;
    /// Turns the wheel by how tangentially the shot struck it.
    void onBubbleHit(Bubble* shot, const engine::Vec2& point, const engine::Vec2& direction) override;
    /// Places the wheel around the level's pivot; no VIP bonus, no groups.
    void setLevelData(const LevelData& level) override;
    /// The collision check, then frees the monkey once its six neighbours are gone.
    void prepare_map_for_shoot() override;
    /// Turns the field and turns each bubble back, so bubbles keep their screen orientation.
    void setRotation(float degrees) override;
    void update(float dt) override;

    /// Where bubbles may stay while the wheel turns, in world coordinates.
    const engine::Rect& getKeepRect() const { return keepRect_; }
    /// The monkey's bubble, or none once freed.
    Bubble* getPivotBubble() const { return pivot_; }
    /// Throws off the bubbles outside the keep rectangle and drops those no longer hanging from the pivot.
    void doMapCollisionCheck();

    using GameBase::init;

private:
    void checkDrop();
    void onSoulFreed();
    /// Takes a bubble off the grid and shrinks it away.
    void throwOff(Bubble* bubble);
    engine::Vec2 pivotCell() const { return engine::Vec2(level_.pivotColumn, level_.pivotRow); }

    Bubble* pivot_ = nullptr;
    engine::Rect keepRect_;
    float turnFactor_ = 60;
};
