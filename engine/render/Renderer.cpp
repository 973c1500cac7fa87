/*
 * Keeps the mapping from design points to the surface: setProjection fixes it, and otherwise each
 * updateProjection call reads it afresh from the director's view.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Director.h"
#include "engine/core/View.h"

namespace engine {

void Renderer::setProjection(const Projection& projection)
{
    projection_ = projection;
    pinned_ = true;
}

bool Renderer::saveScreenshot(const std::string& path)
{
    log("cannot write the screenshot %s: this renderer keeps no picture", path.c_str());
    return false;
}

void Renderer::updateProjection()
{
    if (pinned_) return;
    const View* view = Director::getInstance()->getOpenGLView();
    if (view) {
        projection_ = {view->getFrameSize(), view->getViewportInPixels(), view->getDesignResolutionSize()};
    } else {
        // With no view, the window size is both frame and design, so one point is one pixel.
        projection_ = Projection::identity(Director::getInstance()->getWinSize());
    }
}

} // namespace engine
