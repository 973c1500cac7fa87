#include "InGame/InGameLayout.h"

using namespace engine;

namespace {
constexpr float TALL = 1138;
constexpr float TOP = 90, BOTTOM = 122;
constexpr float SHORT_TOP = 50, SHORT_BOTTOM = 68;
// Up to this much shorter than tall the two bars give up height in proportion; beyond it they are at their least.
constexpr float BARS_GIVE = 94;
constexpr float TOP_SHARE = 0.4245283f;
} // namespace

InGameLayout InGameLayout::forVisibleSize(const Size& visible)
{
    InGameLayout layout;
    const float d = TALL - visible.height;
    float viewWidth = visible.width;
    if (d > 0) {
        if (d <= BARS_GIVE) {
            const float t = d * TOP_SHARE;
            layout.topHeight = TOP - t;
            layout.bottomHeight = BOTTOM - (d - t);
        } else {
            layout.topHeight = SHORT_TOP;
            layout.bottomHeight = SHORT_BOTTOM;
        }
        const float h = visible.height - layout.topHeight - layout.bottomHeight;
        layout.scale = h / VIEW_HEIGHT;
        viewWidth = visible.width * layout.scale;
    }
    layout.view = Rect((visible.width - viewWidth) / 2, layout.bottomHeight, viewWidth, VIEW_HEIGHT * layout.scale);
    return layout;
}
