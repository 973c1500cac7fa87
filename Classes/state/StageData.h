#pragma once

#include <memory>
#include <vector>

#include "InGame/GraphData.h"
#include "InGame/LevelData.h"
#include "state/Reward.h"
#include "state/ValueWrapper.h"

class StageManager;

/// One stage of the campaign as its stage file and the player's progress describe it. Made and kept by
/// StageManager; the numbers that decide progress are held masked.
struct StageData {
    /// A creature placed on the field: the cell and the group shape.
    struct Animal {
        int x = 0;
        int y = 0;
        int type = 0;
    };

    /// Game types.
    enum game_type : int { type_classic = 0, type_save = 1, type_wheel = 2, type_moving_classic = 3, type_moving_save = 4 };

    bool unlocked = false;
    ValueWrapper<int> stars;
    ValueWrapper<int> score;
    int gameType = type_classic;
    ValueWrapper<int> bubbleCount;
    ValueWrapper<float> ratios[5];
    ValueWrapper<int> starScores[3];
    const std::vector<Reward>* rewardList = nullptr;
    int goal = 0;
    int moveSpeed = 0;
    /// Rows of cell codes, row 0 at the top; 0 is an empty cell.
    std::vector<std::vector<int>> grid;
    std::vector<Animal> animals;
    int missionIndex = 0;
    int stageIndex = 0;
    /// How many colour codes the colour list is topped up to.
    int requiredColours = 0;
    /// Drawn anew by each conversion to a level.
    int colourRotation = 0;
    /// Colour codes 10..14 the stage uses.
    std::vector<int> colourList;
    /// The campaign that made the stage, which saves its progress (none: the game's).
    StageManager* manager = nullptr;

    /// Saves the progress of every stage.
    void persist();
    /// A new level for this stage, colours rotated at random; the caller owns it.
    std::unique_ptr<LevelData> toLevelData();
    /// The kind and colour a cell code stands for under the current colour rotation.
    void convertBubble2Color(int code, GraphData& out);
    /// A random colour 0..4, drawn through the stage's colour list.
    int randomBubble();
};
