#pragma once

#include "InGame/GameBase.h"
#include "InGame/LevelData.h"
#include "InGame/Scoring.h"
#include "engine/scene/scene.h"

/// A level's field standing as the game view places it on a 640x1138 screen, for the developer scenes and tools:
/// a view 640x926 at y = 122 holding the bucket area (buckets 124 high) and the field over the whole view, with
/// the launch point under the field's nine rows. The bucket area needs a scene with physics (createScene).
struct FieldStage {
    static constexpr float VIEW_Y = 122;
    static constexpr float VIEW_WIDTH = 640;
    static constexpr float VIEW_HEIGHT = 926;
    /// The game view's bucket height for a view at VIEW_Y.
    static constexpr float BUCKET_HEIGHT = VIEW_Y - 68 + 70;

    engine::Node* view = nullptr;
    Scoring* scoring = nullptr;
    GameBase* field = nullptr;

    /// The field rectangle in the view's coordinates.
    static engine::Rect fieldRect() { return engine::Rect(0, 0, VIEW_WIDTH, VIEW_HEIGHT); }
    /// The launch point in the view's coordinates: 8 radii and 9 row heights under the top, above the buckets.
    static engine::Vec2 launchPoint();
    /// The creatures of the developer stage: the animal set of the first map.
    static constexpr Spider::spider_type SPIDER_KIND = Spider::xiaoxiong;

    /// A new scene with the physics world the bucket area needs.
    static engine::Scene* createScene();
    /// Loads the sheets, frame animations and skeletons the field's bubbles, the launcher, the buckets and their
    /// effects show.
    static void loadContent();
    /// Builds the view under parent (at order z) with the level's field in the class of its mode, the field given
    /// the level and the bucket area; the field is not started.
    static FieldStage build(engine::Node* parent, int z, const LevelData& level);
};
