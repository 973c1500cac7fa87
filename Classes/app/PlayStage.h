#pragma once

#include "InGame/GameView.h"
#include "InGame/LevelData.h"
#include "engine/scene/scene.h"

class Charactar;

/// A level's game view standing as the in-game scene lays it out on a 640x1138 screen, for the whole-level tool
/// and its benchmark (on a scene made by FieldStage::createScene, for the buckets' physics): the content loaded, the view sized, scaled and placed, effects shown over it, the level set.
struct PlayStage {
    /// The screen the view is laid out on.
    static const engine::Size SCREEN;

    /// Builds the view under parent with the level and the character (which must be given); the field starts.
    static GameView* build(engine::Node* parent, const LevelData& level, const Charactar* character);
};
