/*
 * Fits a design area into a pixel frame at one uniform scale, recomputed when either size changes,
 * and maps frame pixels back to design points.
 */
#include "engine/core/View.h"

#include <algorithm>

namespace engine {

View::View(std::string name, const Size& frameSize) : name_(std::move(name)), frameSize_(frameSize), design_(frameSize)
{
    updateScale();
}

void View::setFrameSize(const Size& frameSize)
{
    frameSize_ = frameSize;
    updateScale();
}

void View::setDesignResolutionSize(const Size& design)
{
    if (design.width <= 0 || design.height <= 0) return;
    design_ = design;
    updateScale();
}

void View::updateScale()
{
    if (design_.width <= 0 || design_.height <= 0) return;
    // An 800x600 frame over a 400x200 design gives min(2, 3) = 2: an 800x400 viewport starting at
    // y = 100, where pixel y 100 is design y 200.
    scale_ = std::min(frameSize_.width / design_.width, frameSize_.height / design_.height);
}

Rect View::getViewportInPixels() const
{
    float w = design_.width * scale_, h = design_.height * scale_;
    return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Vec2 View::pixelToDesign(const Vec2& pixel) const
{
    Rect vp = getViewportInPixels();
    if (scale_ <= 0) return Vec2::ZERO;
    return {(pixel.x - vp.origin.x) / scale_, design_.height - (pixel.y - vp.origin.y) / scale_};
}

} // namespace engine
