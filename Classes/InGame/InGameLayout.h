#pragma once

#include "engine/base/base.h"

/// How the in-game screen shares its height between the top bar, the game view and the bottom bar: the view is
/// designed 926 high and shrinks (keeping its proportions, centred) when the screen is shorter than 1138.
struct InGameLayout {
    /// The view's design height.
    static constexpr float VIEW_HEIGHT = 926;

    float topHeight = 90;
    float bottomHeight = 122;
    float scale = 1;
    /// The view's rectangle on the screen: its origin, and its size after scaling.
    engine::Rect view;

    /// The layout for a visible size.
    static InGameLayout forVisibleSize(const engine::Size& visible);
};
