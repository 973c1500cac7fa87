#pragma once

/// The colour-blind mode: every coloured bubble shows its colour's symbol. The player's choice is the setting
/// "KEY2030", so it survives a restart.
namespace ColourBlindMode {

/// The settings key that holds the choice.
constexpr const char* KEY = "KEY2030";

/// Whether the mode is on, as stored.
bool isOn();
/// Stores the choice at once and shows or hides the symbols on every bubble of the running scene.
void set(bool on);
/// Makes new bubbles follow the stored choice; runs once at launch.
void apply();

} // namespace ColourBlindMode
