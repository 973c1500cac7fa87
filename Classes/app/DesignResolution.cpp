/*
 * Fits the design area to a frame's aspect ratio between two bounds.
 */
#include "app/DesignResolution.h"

#include <algorithm>

namespace DesignResolution {

engine::Size forFrame(const engine::Size& frame)
{
    // An empty frame has no ratio and would divide by zero.
    if (frame.width <= 0 || frame.height <= 0) return TALL_SIZE;
    if (TALL_SIZE.height > SHORT_SIZE.height) {
        // A 1080 x 1920 frame gives 640 * 1920 / 1080 = 1137.8; 1080 x 2340 would give 1386.7 and
        // is capped at 1138; 768 x 1024 gives 853.3 and is raised to 960.
        float h = TALL_SIZE.width * frame.height / frame.width;
        if (h > TALL_SIZE.height) h = TALL_SIZE.height;
        else if (h <= SHORT_SIZE.height) h = SHORT_SIZE.height;
        return {TALL_SIZE.width, h};
    }
    // The same fit the other way round, between the two bounds' widths.
    float w = TALL_SIZE.height * frame.width / frame.height;
    if (w > TALL_SIZE.width) w = TALL_SIZE.width;
    else if (w <= SHORT_SIZE.width) w = SHORT_SIZE.width;
    return {w, TALL_SIZE.height};
}

float contentScale()
{
    return std::min(RESOURCE_SIZE.width / TALL_SIZE.width, RESOURCE_SIZE.height / TALL_SIZE.height);
}

} // namespace DesignResolution
