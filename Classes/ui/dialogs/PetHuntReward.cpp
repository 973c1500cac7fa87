#include "ui/dialogs/PetHuntReward.h"

namespace {
struct Cell {
    int bound;               // r at most this wins the diamonds, above it the props
    int diamonds;
    bool extraDiamond;       // one more diamond on a second draw of 1
    PetHuntReward props;
};

PetHuntReward props(int rainbow, int fireball, int tank) { return PetHuntReward{rainbow, fireball, tank, 0}; }

// By pet type, then level 1 to 3.
const Cell kTable[5][3] = {
    {{49, 1, true, props(1, 0, 0)}, {39, 3, true, props(0, 0, 1)}, {39, 5, false, props(0, 1, 0)}},
    {{59, 3, false, props(1, 0, 0)}, {49, 5, false, props(1, 1, 0)}, {39, 6, false, props(2, 0, 0)}},
    {{39, 6, false, props(0, 0, 2)}, {29, 7, false, props(0, 1, 1)}, {19, 8, false, props(2, 0, 1)}},
    {{49, 8, false, props(0, 2, 0)}, {39, 10, false, props(2, 1, 0)}, {29, 12, false, props(1, 2, 0)}},
    {{49, 10, false, props(0, 2, 1)}, {29, 15, false, props(0, 0, 3)}, {9, 20, false, props(2, 2, 2)}},
};
} // namespace

PetHuntReward PetHuntReward::forHunt(int petType, int level, int r, const Random& random)
{
    if (petType < 0 || petType > 4) return PetHuntReward();
    const int column = level == 2 || level == 3 ? level - 1 : 0;
    const Cell& cell = kTable[petType][column];
    if (r > cell.bound) return cell.props;
    PetHuntReward won;
    won.diamonds = cell.diamonds + (cell.extraDiamond && random ? random(2) : 0);
    return won;
}
