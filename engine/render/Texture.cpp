/*
 * Turns pixel data into packed premultiplied texels laid out for filtering without border checks.
 * Both create functions end in init, which refuses a mismatched size and passes the buffer to
 * setPixels. That one place sets size, texels, opacity and generation together, so they always
 * describe the same picture.
 */
#include "engine/render/Texture.h"

#include <cassert>

#include "engine/core/Director.h"

namespace engine {

namespace {
// Shared by all textures, so no two fills get the same number; 0 stays for a texture not yet
// filled.
uint64_t nextGeneration = 1;
}

Texture* Texture::createWithStraightRgba(int width, int height, const uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        uint8_t a = p[3];
        // Straight 200 at alpha 128 becomes (25728 + 100) >> 8 = 100.
        pixels[i] = a == 255 ? packPixel(p[0], p[1], p[2], 255)
                             : packPixel(static_cast<uint8_t>(mulDiv255(p[0], a)), static_cast<uint8_t>(mulDiv255(p[1], a)),
                                         static_cast<uint8_t>(mulDiv255(p[2], a)), a);
    }
    return createWithInit<Texture>(width, height, std::move(pixels));
}

Texture* Texture::createWithPremultiplied(int width, int height, std::vector<uint32_t> pixels)
{
    return createWithInit<Texture>(width, height, std::move(pixels));
}

bool Texture::init(int width, int height, std::vector<uint32_t> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return false;
    setPixels(width, height, std::move(pixels));
    return true;
}

void Texture::setPixels(int width, int height, std::vector<uint32_t> pixels)
{
    assert(width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    // Must be settled before the padding is added, since its clear texels would make every texture
    // count as not opaque.
    opaque_ = true;
    for (uint32_t p : pixels_)
        if ((p >> 24) != 255) {
            opaque_ = false;
            break;
        }
    // clear texels past the end, so filtering may read a texel right of and below any texel with weight 0
    pixels_.resize(pixels_.size() + width + 1, 0);
    generation_ = nextGeneration++;
}

Size Texture::getContentSize() const
{
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    return {width_ / scale, height_ / scale};
}

} // namespace engine
