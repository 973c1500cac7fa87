#pragma once

#include <string>

#include "engine/base/base.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture within a texture: its rectangle (pixels from the texture's top left; the picture's own unturned size),
/// whether it is stored turned a quarter clockwise, how far trimming moved its centre (pixels, y up) and its size
/// before trimming.
class SpriteFrame : public Ref {
public:
    /// The whole of a picture file.
    static SpriteFrame* create(const std::string& filename);
    /// A rectangle of a picture file.
    static SpriteFrame* create(const std::string& filename, const Rect& rectInPixels);
    /// A rectangle of a texture, untrimmed and unturned.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels);
    /// A rectangle of a texture with all of a sheet's details.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    /// Use the create functions; public so createWithInit can build it.
    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }
    /// The rectangle in design points.
    Rect getRect() const;
    /// The trimming offset in design points.
    Vec2 getOffset() const;
    /// The untrimmed size in design points.
    Size getOriginalSize() const;
    /// A new frame with the same details.
    SpriteFrame* clone() const;
    /// The texels of the picture's corners: bottom left, bottom right, top left, top right.
    void getTexCoords(Vec2 corners[4]) const;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
