/*
 * Turns files, textures and frame names into one thing, a SpriteFrame, and draws it as a textured
 * rectangle. The create functions and texture setters lead to setSpriteFrame, which stores the
 * frame and sizes the node. On drawing, getQuad works out corners and texels from that frame and
 * the flip flags, and draw adds transform and colour. Without a frame nothing is drawn.
 */
#include "engine/scene/Sprite.h"

#include <unordered_set>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
Rect wholeOf(const Texture* texture)
{
    return {0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
}

// The frame of a name, falling back to a picture file of that name, then to the checker (reported once a name).
SpriteFrame* frameOrFile(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return frame;
    if (FileUtils::getInstance()->isFileExist(name)) return SpriteFrame::create(name);
    static std::unordered_set<std::string> reported;
    // insert reports true only the first time a name is added, which keeps a sprite that is set
    // again and again from flooding the log.
    if (reported.insert(name).second) log("missing sprite frame %s", name.c_str());
    Texture* checker = TextureCache::getInstance()->getFallbackTexture();
    return SpriteFrame::createWithTexture(checker, wholeOf(checker));
}
} // namespace

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& filename)
{
    auto* sprite = new Sprite();
    return autoreleasedIfInit(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    // A null texture from addImage is not checked here, because initWithTexture refuses it.
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    // wholeOf reads the texture's size, so null has to be caught before the call.
    return texture ? createWithTexture(texture, wholeOf(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    auto* sprite = new Sprite();
    return autoreleasedIfInit(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleasedIfInit(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    auto* sprite = new Sprite();
    return autoreleasedIfInit(sprite, sprite->initWithSpriteFrameName(name));
}

Sprite::Sprite() { anchor_ = Vec2::ANCHOR_MIDDLE; }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& filename)
{
    // A leading '#' is cut off and the cached frame is tried before a file of that name. Without
    // it the order is the other way round: an existing file wins, and the frame cache is asked
    // only when there is no such file.
    if (!filename.empty() && filename[0] == '#') return initWithSpriteFrameName(filename.substr(1));
    if (!FileUtils::getInstance()->isFileExist(filename) && SpriteFrameCache::getInstance()->getSpriteFrameByName(filename))
        return initWithSpriteFrameName(filename);
    return initWithSpriteFrame(SpriteFrame::create(filename));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    if (!texture) return false;
    // Zero offset and an original size equal to the rectangle mean that nothing was trimmed.
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // init is virtual, so a subclass's override runs here too, before the frame is set.
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) { return initWithSpriteFrame(frameOrFile(name)); }

void Sprite::setTexture(Texture* texture)
{
    if (!texture) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture, wholeOf(texture)));
}

void Sprite::setTexture(const std::string& filename) { setTexture(TextureCache::getInstance()->addImage(filename)); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    Texture* texture = getTexture();
    // An empty sprite has no texture to cut from, so the call leaves it unchanged.
    if (!texture) return;
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, untrimmedSize));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    frame_ = frame;
    // Emptying the sprite keeps its last content size.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) { setSpriteFrame(frameOrFile(name)); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Compares what the frames show rather than their addresses, since the texture setters build a
    // new frame each time. Offset and original size are not compared.
    return frame && frame_ && frame->getTexture() == frame_->getTexture() &&
           frame->getRectInPixels() == frame_->getRectInPixels() && frame->isRotated() == frame_->isRotated();
}

bool Sprite::getQuad(Vertex corners[4]) const
{
    if (!frame_) return false;
    Size original = frame_->getOriginalSize();
    Rect rect = frame_->getRect();
    Vec2 offset = frame_->getOffset();
    // The trimmed rectangle sits centred in the original size, then moves by the offset. With
    // original 100 x 80, rectangle 60 x 40 and offset (5, -10), x runs from 25 to 85 and y from 10
    // to 50.
    float x0 = (original.width - rect.size.width) / 2 + offset.x;
    float y0 = (original.height - rect.size.height) / 2 + offset.y;
    float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;

    Vec2 uv[4];  // bottom left, bottom right, top left, top right
    frame_->getTexCoords(uv);
    if (flippedX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
        // Swapping texels mirrors the picture, but its trimmed margins must change sides too, so
        // the rectangle is mirrored within the original width: 25 to 85 of 100 becomes 15 to 75.
        float mirrored0 = original.width - x1, mirrored1 = original.width - x0;
        x0 = mirrored0;
        x1 = mirrored1;
    }
    if (flippedY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
        float mirrored0 = original.height - y1, mirrored1 = original.height - y0;
        y0 = mirrored0;
        y1 = mirrored1;
    }
    const Vec2 pos[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    // White is a placeholder tint; draw and ProgressTimer put their own colour in.
    for (int i = 0; i < 4; ++i) corners[i] = {pos[i], Color4B::WHITE, uv[i]};
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    Vertex corners[4];
    if (!getQuad(corners)) return;
    Color4B color(displayedColor_, displayedOpacity_);
    for (Vertex& v : corners) {
        v.position = transform.apply(v.position);
        v.color = color;
    }
    renderer->drawQuad(frame_->getTexture(), corners, blend_);
}

} // namespace engine
