#pragma once

#include <functional>
#include <string>

#include "InGame/LevelOutcome.h"

class GameBase;
struct LevelData;
class DialogLayer;

/// The dialogs the in-game scene opens over a level, one opener each, so the scene's flow reads apart from them.
namespace InGameDialogs {

/// The result of a won level.
struct WinReport {
    int stars = 1;
    int score = 0;
    LevelOutcome::Cards cards{};
    /// The win gift's message, shown on the result (empty: none).
    std::string giftText;
};

/// The pause menu over the field; closed runs once it has been dismissed.
DialogLayer* showPauseMenu(GameBase* field, std::function<void()> closed);
/// The win gift of a kind for a stage; dismissed receives the gift's message text.
DialogLayer* showWinGift(int kind, int map, int stage, std::function<void(const std::string& text)> dismissed);
/// The result of a won level.
DialogLayer* showResult(const LevelData& level, const WinReport& report);
/// A lost level, as the failure dialog reports it.
struct LossReport {
    int characterKind = 0;
    int score = 0;
    /// Losses of this level in this scene, from 1.
    int failures = 1;
    /// The moving field's failure dialog is a dialog of its own.
    bool moving = false;
};

/// The failure dialog, whose continue button calls resume.
DialogLayer* showFailure(const LevelData& level, const LossReport& report, std::function<void()> resume);

/// Leaves the level for a new world map.
void showWorldMap();

} // namespace InGameDialogs
