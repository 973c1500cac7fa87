/*
 * Loads picture files on first request and hands out the shared textures. keyFor turns a name into
 * a key; on a miss the file is decoded through Image and the texture stored. A file that is
 * missing or cannot be decoded gets one shared checkered texture, so its users still have
 * something to draw.
 */
#include "engine/textures/TextureCache.h"

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/textures/Image.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const
{
    // Names that resolve to the same path share one entry; an unresolved name serves as its own
    // key.
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture* TextureCache::getFallbackTexture()
{
    if (!fallback_) {
        constexpr int SIZE = 16, SQUARE = 4;
        std::vector<uint32_t> pixels(SIZE * SIZE);
        // Pixels (0,0) and (4,4) have an even sum of squares and turn magenta, (4,0) an odd one
        // and turns black.
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                pixels[y * SIZE + x] = ((x / SQUARE + y / SQUARE) % 2) ? packPixel(0, 0, 0, 255) : packPixel(255, 0, 255, 255);
        fallback_ = Texture::createWithPremultiplied(SIZE, SIZE, std::move(pixels));
        fallback_->setSmooth(false);
        fallback_->setDebugName("(missing picture)");
    }
    return fallback_.get();
}

Texture* TextureCache::addImage(const std::string& name)
{
    std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    Image image;
    Texture* texture = nullptr;
    if (!FileUtils::getInstance()->isFileExist(name)) {
        log("missing picture %s", name.c_str());
    } else if (!image.initWithImageFile(key)) {
        log("damaged picture %s", name.c_str());
    } else {
        texture = Texture::createWithStraightRgba(image.getWidth(), image.getHeight(), image.getData().data());
    }
    // the stand-in is remembered too, so a bad picture is reported once
    if (!texture) texture = getFallbackTexture();
    else texture->setDebugName(name);
    textures_[key] = texture;
    return texture;
}

// The key is stored as given and replaces an earlier entry. If no texture can be made, the result
// is null and the cache stays unchanged.
Texture* TextureCache::addImage(const Image& image, const std::string& key)
{
    Texture* texture = Texture::createWithStraightRgba(image.getWidth(), image.getHeight(), image.getData().data());
    if (!texture) return nullptr;
    texture->setDebugName(key);
    textures_[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    auto found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(keyFor(name)); }

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace engine
