#pragma once

/// What each VIP level brings: its power cap, the extra shots of every game, the diamonds it gives and the goods
/// handed over on reaching it. Shared by the VIP dialog, the gift codes that grant a level and the field.
namespace VipLevels {

/// The highest level.
constexpr int MAX_LEVEL = 3;

/// One level's numbers.
struct Level {
    int powerMax;
    int extraShots;
    /// Diamonds the level gives: paid out with the goods at level 1, netted into the price above.
    int giftDiamonds;
    /// Diamonds the VIP dialog asks to reach the level (0: free).
    int price;
    /// Diamonds handed over with the goods on reaching the level.
    int diamonds;
    int rainbow, fireball, tank;
};

/// The numbers of a level 0 to MAX_LEVEL; a level out of range reads as the nearest one.
const Level& level(int n);

} // namespace VipLevels
