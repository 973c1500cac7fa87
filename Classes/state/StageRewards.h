#pragma once

#include <vector>

#include "state/Reward.h"

/// The rewards of the campaign's stages: for each mission, one reward list per stage from the first.
class StageRewards {
public:
    /// The game's table, made on first use and never destroyed.
    static StageRewards* getInstance();

    /// The reward list of a stage, or none when it has none.
    const std::vector<Reward>* getRewards(int mission, int stage) const;

private:
    StageRewards();
    std::vector<std::vector<std::vector<Reward>>> missions_;
};
