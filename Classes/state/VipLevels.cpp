/*
 * Holds one fixed row per level; level(7) is clamped to row 3 and level(-1) to row 0.
 */
#include "state/VipLevels.h"

#include <algorithm>

namespace VipLevels {

namespace {
const Level LEVELS[MAX_LEVEL + 1] = {
    {5, 0, 0, 0, 0, 0, 0, 0},
    {6, 5, 20, 0, 20, 2, 1, 3},
    {8, 10, 100, 200, 0, 3, 2, 4},
    {10, 15, 200, 400, 0, 4, 3, 5},
};
} // namespace

const Level& level(int n) { return LEVELS[std::clamp(n, 0, MAX_LEVEL)]; }

} // namespace VipLevels
