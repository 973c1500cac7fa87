#pragma once

#include <vector>

#include "InGame/GameBase.h"

/// The classic field: eleven cells on even rows, ten on odd rows; the task is to empty the roof's cells, each
/// emptied cell sending its roof star to the counter.
class GameModeClassic : public GameBase {
public:
    /// A classic field with its launch point and rectangle in the parent's coordinates, or none.
    static GameModeClassic* create(const engine::Vec2& launchPoint, const engine::Rect& fieldRect);

    bool init(const engine::Vec2& launchPoint, const engine::Rect& fieldRect) override;
    /// On ready, counts the roof again: a shot that landed in an emptied roof cell takes its unit back.
    void changeState(map_state newState) override;
    /// A bubble leaving a held roof cell earns that cell's unit and flies its star.
    void removeFromMap(Bubble* bubble) override;
    /// The base level, then the roof flags, the units already earned and a star on every roof cell.
    void setLevelData(const LevelData& level) override;

    /// Whether roof cell column still counts as held.
    bool getRoofFlag(int column) const;

    using GameBase::init;

private:
    void addRoofStar(int column);
    void onGetRoofStar(int column, float delay);
    bool roofOccupied(int column) const;

    std::vector<bool> roofFlags_;
};
