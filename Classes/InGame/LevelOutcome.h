#pragma once

#include <array>

class GameSettings;
class PetManager;
class PowerManager;
class StageManager;

/// What the end of a level changes in the player's progress: the animal cards gained, and on a win the stars, the
/// best score, the power given back on a first win, the next stage unlocked and the win gift due. Works over the
/// player state it is given, so the rules can be checked on a player of a test's own.
class LevelOutcome {
public:
    /// The player state the outcome writes to.
    struct Player {
        GameSettings* settings = nullptr;
        StageManager* stages = nullptr;
        PowerManager* power = nullptr;
        PetManager* pets = nullptr;
    };
    /// The cards of a level in the order houzi, dishu, tuzi, xiong, manyu.
    using Cards = std::array<int, 5>;

    /// What follows a recorded win.
    struct Win {
        /// The stars reported and stored: at least one.
        int stars = 1;
        /// The stage was the last of the game: the world map follows at once, no result dialog.
        bool lastStage = false;
        /// The kind of win gift to offer first (0: none).
        int giftKind = 0;
    };

    /// The game's own player state.
    static Player game();
    explicit LevelOutcome(const Player& player) : player_(player) {}

    /// Adds the cards of a level, won or lost, to the stored counts.
    void addCards(const Cards& cards);
    /// Records a win of a stage (indices from 0) with its stars and score; false when there is no such stage.
    bool recordWin(int map, int stage, int stars, int score, Win& win);

    /// The win-gift kind a stage offers after a win (0: none).
    static int winGiftKind(int map, int stage);
    /// The settings flag set once a stage's free win gift is taken; none for a stage without one.
    static const char* winGiftFlag(int map, int stage);
    /// Whether the stage's win gift has already been offered; gifts without a flag of their own never have.
    bool isWinGiftShown(int map, int stage);

private:
    Player player_;
};
