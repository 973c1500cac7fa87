#pragma once

#include "engine/scene/scene.h"

/// The launcher's effect makers.
namespace InGameEffects {

/// The switch button's touch area: an empty node 162 x 162.
engine::Node* createShooterSwitchHint();
/// The flash of light over the launcher: hidden for `delay` seconds, then "shanliang" once, then gone.
engine::Sprite* createLightBeams(float delay);
/// A sprite that plays a cached frame animation once after `wait` seconds and removes itself (a missing
/// animation leaves only the wait).
engine::Sprite* createOneShot(const char* animation, float wait = 0);
/// The energy gathering in the launcher: "paotaixuli" once, then gone.
engine::Sprite* createEnergyTrail();

} // namespace InGameEffects
