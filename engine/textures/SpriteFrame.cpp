/*
 * Keeps a frame's geometry in texture pixels and converts it to design points on request, so a
 * changed content scale factor shows in the next call. The create functions hand over to init, the
 * shorter forms filling in an untrimmed, unturned picture. Texture coordinates come straight from
 * the pixel rectangle.
 */
#include "engine/textures/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// With a scale factor of 2, 100 pixels become 50 points; a factor of zero or below counts as 1.
float pointsPerPixel()
{
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? 1 / scale : 1;
}
} // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename)
{
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    return createWithTexture(texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                           static_cast<float>(texture->getPixelsHigh())));
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rectInPixels)
{
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rectInPixels);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPixels)
{
    return createWithInit<SpriteFrame>(texture, rectInPixels, false, Vec2::ZERO, rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    return createWithInit<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels)
{
    if (!texture) return false;
    texture_ = texture;
    rect_ = rectInPixels;
    rotated_ = rotated;
    offset_ = offsetInPixels;
    originalSize_ = originalSizeInPixels;
    return true;
}

Rect SpriteFrame::getRect() const
{
    float k = pointsPerPixel();
    return {rect_.origin * k, rect_.size * k};
}

Vec2 SpriteFrame::getOffset() const { return offset_ * pointsPerPixel(); }

Size SpriteFrame::getOriginalSize() const { return originalSize_ * pointsPerPixel(); }

void SpriteFrame::getTexCoords(Vec2 corners[4]) const
{
    float l = rect_.getMinX(), t = rect_.getMinY();
    if (rotated_) {
        // stored turned a quarter clockwise: the picture's left column is the stored top row
        float w = rect_.size.width, h = rect_.size.height;
        // With l = 10, t = 20, w = 30 and h = 50 the stored area is 50 wide and 30 high, and the
        // corners are (10,20), (10,50), (60,20) and (60,50).
        corners[0] = {l, t};
        corners[1] = {l, t + w};
        corners[2] = {l + h, t};
        corners[3] = {l + h, t + w};
    } else {
        // Texel y grows downwards, so the picture's bottom edge has the larger y.
        float r = rect_.getMaxX(), b = rect_.getMaxY();
        corners[0] = {l, b};
        corners[1] = {r, b};
        corners[2] = {l, t};
        corners[3] = {r, t};
    }
}

SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

} // namespace engine
