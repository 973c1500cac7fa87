#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/base.h"

class Bubble;
class GameBase;

/// Foresees what one shot would do on a field as it stands, without changing it: where the shot comes to rest
/// (the field's own path, walls and flight track), what it would burst by colour, which bubbles would then
/// lose their hold and fall, and which specials it would set off. It reads the grid once when made; it is
/// good until the field changes.
class ShotPredictor {
public:
    /// What a shot would do.
    struct Outcome {
        bool lands = false;       ///< false when it would fly out of the field (or has no path)
        int column = -1, row = -1;
        int burst = 0;            ///< bubbles burst by the match, the shot included
        int dropped = 0;          ///< bubbles that would fall after the match
        int triggered = 0;        ///< specials set off next to the landing cell
        int roofCleared = 0;      ///< cells of the top row emptied
        int freed = 0;            ///< animal-group bubbles among the fallen
        int sameNeighbours = 0;   ///< bubbles of the shot's colour next to where it rests
    };

    explicit ShotPredictor(GameBase& field);
    /// A number no other predictor of this process has, for callers that keep answers per predictor.
    unsigned long serial() const { return serial_; }

    /// The shot of a kind and colour fired along a unit direction from the field's launch point.
    Outcome predict(int kind, int colour, const engine::Vec2& direction);
    /// Where a shot of a kind along a unit direction comes to rest; false when it flies out or has no path.
    /// Every kind but the fireball takes the same path, so the answer serves them all.
    bool land(int kind, const engine::Vec2& direction, int& column, int& row);
    /// The shot of a kind and colour at rest in a cell (answers are kept per cell, kind and colour).
    const Outcome& outcomeAt(int kind, int colour, int column, int row);

private:
    int index(int column, int row) const { return row * width_ + column; }
    bool onGrid(int column, int row) const;
    const Bubble* at(int column, int row) const;
    Outcome evaluate(int kind, int colour, int column, int row);
    /// Marks every cell still hanging from a pivot, skipping the removed ones, in reached_.
    void markSupported();

    GameBase& field_;
    unsigned long serial_;
    int width_ = 11;
    int rows_ = 0;
    bool wheel_ = false;
    std::vector<const Bubble*> grid_;
    std::vector<int> rowWidths_;
    std::vector<int> pivots_;
    // Scratch of one evaluation: removed and reached marks, the walk.
    int shot_ = -1;
    std::vector<unsigned char> removed_;
    std::vector<unsigned char> reached_;
    std::vector<int> walk_;
    std::vector<engine::Vec2> path_;
    std::unordered_map<long long, Outcome> cache_;
};
