#pragma once

class Charactar;
class DialogLayer;
struct StageData;

/// Where the stage start and result dialogs lead: the world map, the level, the shops and the pet dialog. Each is
/// one opener, so the dialogs stay the same whichever screens exist yet; an opener whose screen is not in the game
/// logs that and answers none.
namespace ScreenLinks {

/// Replaces the running scene with a new world map; with a stage, that stage's start dialog opens on it.
void showWorldMap(StageData* openStage);
/// Replaces the running scene with the home screen.
void showHome();
/// The same, then the pet dialog opens at once.
void showWorldMapWithPets();
/// Replaces the running scene with the level of a stage played by a character.
void startLevel(StageData& stage, Charactar* charactar);
/// The power shop (kind 0 from the stage start, 1 from the failure dialog), opened; none when absent.
DialogLayer* openAddPowerDialog(int kind);
/// The diamond shop with its two arguments, opened; none when absent.
DialogLayer* openDiamondsDialog(int kind, int offer);

} // namespace ScreenLinks
