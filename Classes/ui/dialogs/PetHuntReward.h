#pragma once

#include <functional>

/// What a pet brings back from a hunt: props by kind and diamonds.
struct PetHuntReward {
    /// Draws a number in [0, n).
    using Random = std::function<int(int)>;

    int rainbow = 0;
    int fireball = 0;
    int tank = 0;
    int diamonds = 0;

    /// The reward of a pet type at a level (other than 2 or 3 counts as 1) for a draw r of 0 … 99; the few
    /// rewards of one or two more diamonds draw that from random.
    static PetHuntReward forHunt(int petType, int level, int r, const Random& random);

    /// Whether nothing was won.
    bool empty() const { return rainbow == 0 && fireball == 0 && tank == 0 && diamonds == 0; }
    bool operator==(const PetHuntReward& o) const
    {
        return rainbow == o.rainbow && fireball == o.fireball && tank == o.tank && diamonds == o.diamonds;
    }
};
