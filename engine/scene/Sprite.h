#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

/// A picture on screen: a texture rectangle or a sprite frame, flipped, tinted by its colour, faded by its
/// opacity. An empty sprite draws nothing and serves as a container of a chosen size.
class Sprite : public Node {
public:
    /// An empty sprite.
    static Sprite* create();
    /// A picture file, or a sprite frame when the name starts with '#'. A name that is no file but a cached
    /// frame shows the frame; a missing picture shows the magenta checker.
    static Sprite* create(const std::string& filename);
    /// A rectangle (pixels from the top left) of a picture file.
    static Sprite* create(const std::string& filename, const Rect& rect);
    /// The whole of a texture.
    static Sprite* createWithTexture(Texture* texture);
    /// A rectangle of a texture.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    /// A sprite frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A cached sprite frame by name (or a picture file of that name); the checker when neither exists.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    /// Use the create functions; public so createWithInit can build it.
    Sprite();
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    /// Shows the whole of a texture.
    void setTexture(Texture* texture);
    /// Shows the whole of a picture file.
    void setTexture(const std::string& filename);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows another rectangle of the current texture (pixels), untrimmed.
    void setTextureRect(const Rect& rect);
    /// Shows another rectangle, turned or not, within an untrimmed size (pixels).
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// The shown rectangle in texture pixels.
    Rect getTextureRect() const { return frame_ ? frame_->getRectInPixels() : Rect::ZERO; }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }

    /// Shows a frame; none empties the sprite. The content size becomes the frame's untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows a cached frame by name (logs when there is none).
    void setSpriteFrame(const std::string& name);
    /// The frame shown, or none.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// Whether a frame is the one shown (same texture and rectangle).
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    /// Mirrors the picture left to right.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    /// Mirrors the picture top to bottom.
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    /// How the sprite mixes with what is below (ADDITIVE for glows).
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    /// The picture's corners in node space (bottom left, bottom right, top left, top right) with their texels;
    /// false when the sprite is empty.
    bool getQuad(Vertex corners[4]) const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
