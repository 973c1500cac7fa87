#pragma once

/// The start-up state applied by the launch sequence from the player's settings and the platform.
namespace StartupState {

/// Applies it; runs once at launch before the first screen.
void apply();

} // namespace StartupState
