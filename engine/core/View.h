#pragma once

#include <string>

#include "engine/base/base.h"

namespace engine {

/// The drawing surface: its frame in pixels and the design area shown on it with the show-all policy.
class View {
public:
    /// A view of a name and a frame size in pixels.
    View(std::string name, const Size& frameSize);

    const std::string& getName() const { return name_; }
    /// The surface size in pixels.
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return frameSize_; }
    /// The design area: all of it is visible, scaled uniformly, the rest letterboxed.
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return design_; }
    /// The visible part of the design area (the whole of it with show-all).
    Size getVisibleSize() const { return design_; }
    /// The bottom left of the visible part, in design points.
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// Pixels per design point.
    float getScale() const { return scale_; }
    /// The letterboxed viewport in pixels (origin at the top left of the frame).
    Rect getViewportInPixels() const;
    /// A pixel of the frame (y down) as a design point (y up).
    Vec2 pixelToDesign(const Vec2& pixel) const;

private:
    void updateScale();

    std::string name_;
    Size frameSize_;
    Size design_;
    float scale_ = 1;
};

} // namespace engine
