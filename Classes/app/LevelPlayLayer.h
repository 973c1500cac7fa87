#pragma once

#include <string>

#include "InGame/GameView.h"
#include "InGame/InGameLayout.h"
#include "engine/scene/scene.h"

/// A developer screen that plays one level of a level file in the game view, laid out as the in-game screen lays
/// it out: drag to aim, release to fire, Tab (or the right mouse button) swaps. It logs one line with the result
/// when the view reports the end.
class LevelPlayLayer : public engine::Layer {
public:
    /// Level n (from 1) of a level file, with the content it shows loaded.
    static LevelPlayLayer* create(int levelNumber, const std::string& levelFile);
    bool init(int levelNumber, const std::string& levelFile);

    GameView* getView() const { return view_; }

    using engine::Layer::init;

private:
    void addBars(const InGameLayout& layout, const LevelData& level);

    GameView* view_ = nullptr;
    int levelNumber_ = 0;
};
