#pragma once

#include "InGame/GameBase.h"

/// The classic field: eleven cells on even rows, ten on odd rows.
class GameModeClassic : public GameBase {
public:
    /// A classic field with its launch point and rectangle in the parent's coordinates, or none.
    static GameModeClassic* create(const engine::Vec2& launchPoint, const engine::Rect& fieldRect);

    bool init(const engine::Vec2& launchPoint, const engine::Rect& fieldRect) override;

    using GameBase::init;
};
