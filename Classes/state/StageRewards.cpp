/*
 * Fills a four-mission table once in the constructor and hands out pointers into it. They stay
 * valid because nothing changes the table afterwards.
 */
#include "state/StageRewards.h"

StageRewards* StageRewards::getInstance()
{
    static StageRewards* instance = new StageRewards();
    return instance;
}

StageRewards::StageRewards()
{
    missions_.resize(4);
    missions_[0] = {
        {Reward::make(2, 0.5f, 1), Reward::make(3, 0.7f, 1), Reward::make(0, 0.7f, 1)},
        {Reward::make(4, 0.5f, 1)},
    };
}

const std::vector<Reward>* StageRewards::getRewards(int mission, int stage) const
{
    if (mission < 0 || mission >= static_cast<int>(missions_.size())) return nullptr;
    const auto& lists = missions_[static_cast<size_t>(mission)];
    // Missions 1 to 3 hold no lists, so every stage there gives null.
    if (stage < 0 || stage >= static_cast<int>(lists.size())) return nullptr;
    return &lists[static_cast<size_t>(stage)];
}
