#pragma once

#include "ui/GameFailure.h"

/// The failure dialog of the moving field's levels: the same offer in its own layout.
class GameFailureDrop : public GameFailure {
public:
    /// A failure dialog for a moving level lost for the failureCount-th time in this attempt.
    static GameFailureDrop* create(const LevelData&, int failureCount)
    {
        return make<GameFailureDrop>(failureCount);
    }
    explicit GameFailureDrop(int failureCount) : GameFailure("ui/5-3_0.json", failureCount) {}
};
