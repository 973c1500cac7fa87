#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A layer filled with one colour (its node colour and opacity). Its opacity does not cascade, so a see-through
/// shade can hold fully opaque content.
class LayerColor : public Layer {
public:
    /// A see-through black layer the size of the design area.
    static LayerColor* create();
    /// A layer of a colour the size of the design area.
    static LayerColor* create(const Color4B& color);
    /// A layer of a colour and size.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    /// Changes the size.
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    /// The colours of the corners bottom left, bottom right, top left, top right (straight alpha).
    virtual void cornerColors(Color4B out[4]) const;

    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

/// A colour layer shading from a start colour to an end colour along a direction (start at the back of it).
class LayerGradient : public LayerColor {
public:
    /// A gradient the size of the design area; the default direction runs from the top down.
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction = Vec2(0, -1));

    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);
    void setStartColor(const Color4B& color) { start_ = color; }
    void setEndColor(const Color4B& color) { end_ = color; }
    void setVector(const Vec2& direction) { direction_ = direction; }
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }

protected:
    void cornerColors(Color4B out[4]) const override;

private:
    Color4B start_, end_;
    Vec2 direction_{0, -1};
};

} // namespace engine
