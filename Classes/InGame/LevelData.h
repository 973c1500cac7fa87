#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InGame/GraphData.h"
#include "InGame/GroupData.h"

struct Reward;

/// One level: shots, palette, star thresholds, mode, the bubbles and animal groups to place, the wheel's pivot
/// and the campaign fields. A plain value: whoever makes one owns it, and the field keeps its own copy.
struct LevelData {
    /// How many palette entries a level may use at most.
    static constexpr int PALETTE_SIZE = 5;
    /// Rows and columns a level's cells may use (0 to this less one): the field keeps every row up to its lowest
    /// bubble, so one bubble far down in a damaged file must not make it allocate millions.
    static constexpr int MAX_ROWS = 1000;
    static constexpr int MAX_COLUMNS = 1000;

    /// Scores for one, two and three stars.
    int starLevel[3] = {100, 200, 0};
    /// Shots available.
    int queue = 0;
    /// How many palette entries are in use, 1 to PALETTE_SIZE.
    int randomColors = PALETTE_SIZE;
    /// The colours a level-file colour index maps to.
    int palette[PALETTE_SIZE] = {0, 1, 2, 3, 4};
    /// The level's goal count; carried with the level, not used by the field.
    int goal = 0;
    /// "classic", "save" or "wheel"; any other text plays as "classic".
    std::string mode = "classic";
    /// Whether the field moves down continuously.
    bool moving = false;
    /// The bubbles to place.
    std::vector<GraphData> graph;
    /// The animal groups to place.
    std::vector<GroupData> groups;
    /// The wheel's centre cell.
    int pivotColumn = 6;
    int pivotRow = 5;
    /// The stage's rewards, owned by the reward table, or none.
    const std::vector<Reward>* rewardList = nullptr;
    /// Campaign position.
    int missionIndex = 0;
    int stageIndex = 0;
    /// Frames per bubble diameter of the moving field.
    int moveSpeed = 0;

    /// The palette colour for a level-file colour index; a negative index picks a random entry in use.
    int getColor(int index) const;
    /// A random palette colour among the entries in use.
    int getRandomColor() const;
    /// The number of palette entries in use: randomColors, or the whole palette when it lies outside 1..5.
    int usedColors() const;
    /// A new level with the same contents; the caller owns it.
    std::unique_ptr<LevelData> copy() const;
};
