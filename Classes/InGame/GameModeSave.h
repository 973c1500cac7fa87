#pragma once

#include "InGame/GameBase.h"

/// The save field: the classic grid whose task is to free the animal under every group.
class GameModeSave : public GameBase {
public:
    /// A save field with its launch point and rectangle in the parent's coordinates, or none.
    static GameModeSave* create(const engine::Vec2& launchPoint, const engine::Rect& fieldRect);

    bool init(const engine::Vec2& launchPoint, const engine::Rect& fieldRect) override;
    /// The base level; one task unit per animal group.
    void setLevelData(const LevelData& level) override;
    /// A level without groups has nothing to free: it is done at its first ready state.
    void changeState(map_state newState) override;

    using GameBase::init;
};
