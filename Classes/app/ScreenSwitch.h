#pragma once

#include "engine/scene/scene.h"

/// The one way the game changes screens: a new scene holding one fresh root layer replaces the running one at once.
namespace ScreenSwitch {

/// Shows a root layer on a new scene; the old scene and everything on it is released after this frame.
void show(engine::Node* rootLayer);
/// The same on a scene made for it (one with physics, say).
void show(engine::Scene* scene, engine::Node* rootLayer);
/// The same for a scene that already holds its root layer (the in-game scene, say).
void show(engine::Scene* scene);

} // namespace ScreenSwitch
