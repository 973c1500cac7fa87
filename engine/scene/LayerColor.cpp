/*
 * Builds layers that fill their rectangle with one colour or with a two-colour blend, drawn as a
 * single untextured quad. The create functions funnel into initWithColor, which stores the colour
 * as the node's own colour and opacity. When the layer is drawn, draw asks the virtual
 * cornerColors for four colours and pairs them with the corners of the content size. LayerGradient
 * overrides just that step, so size, blending and drawing are shared.
 */
#include "engine/scene/LayerColor.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    return autoreleasedIfInit(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return autoreleasedIfInit(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT); }

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    // Off before setOpacity, so the layer's alpha stays out of its children, which are then
    // computed as if under a parent of 255.
    setCascadeOpacityEnabled(false);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::cornerColors(Color4B out[4]) const
{
    for (int i = 0; i < 4; ++i) out[i] = Color4B(displayedColor_, displayedOpacity_);
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform)
{
    Color4B colors[4];
    cornerColors(colors);
    // Same order as cornerColors: bottom left, bottom right, top left, top right. The two arrays
    // are matched by index.
    const Vec2 corners[4] = {{0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    Vertex quad[4];
    bool visible = false;
    for (int i = 0; i < 4; ++i) {
        quad[i] = {transform.apply(corners[i]), colors[i], Vec2::ZERO};
        visible = visible || colors[i].a > 0;
    }
    // One corner with alpha above 0 is enough to draw; a wholly transparent layer costs no quad.
    if (visible) renderer->drawQuad(nullptr, quad, blend_);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction)
{
    auto* layer = new LayerGradient();
    return autoreleasedIfInit(layer, layer->initWithColors(start, end, direction));
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction)
{
    start_ = start;
    end_ = end;
    direction_ = direction;
    // White leaves the blend untinted, since c * 255 / 255 is c. A later setColor or setOpacity
    // scales both ends.
    return initWithColor(Color4B::WHITE);
}

void LayerGradient::cornerColors(Color4B out[4]) const
{
    Vec2 d = direction_.getNormalized();
    // A zero direction would make half zero and the division below undefined, so it falls back to
    // top-down.
    if (d == Vec2::ZERO) d = Vec2(0, -1);
    // how far along the direction each corner of the unit square lies, 0 at the start and 1 at the end
    float half = (std::abs(d.x) + std::abs(d.y)) / 2;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // With d = (0, -1), half is 0.5. A top corner gives -0.5 / 0.5 = -1, so t = 0 and the
        // start colour; a bottom corner gives t = 1. The clamp absorbs float error that would push
        // a byte out of range.
        float t = std::clamp((((corners[i] - Vec2(0.5f, 0.5f)).dot(d)) / half + 1) / 2, 0.0f, 1.0f);
        // Adding 0.5 rounds to nearest: 200 to 100 at t = 0.25 gives 175.5, stored as 175.
        auto mixByte = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
        Color4B c(mixByte(start_.r, end_.r), mixByte(start_.g, end_.g), mixByte(start_.b, end_.b),
                  mixByte(start_.a, end_.a));
        out[i] = Color4B(static_cast<uint8_t>(c.r * displayedColor_.r / 255), static_cast<uint8_t>(c.g * displayedColor_.g / 255),
                         static_cast<uint8_t>(c.b * displayedColor_.b / 255),
                         static_cast<uint8_t>(c.a * displayedOpacity_ / 255));
    }
}

} // namespace engine
