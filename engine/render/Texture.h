#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/base.h"

namespace engine {

/// A picture in memory as premultiplied RGBA bytes (R first), rows top to bottom, ready for any backend.
class Texture : public Ref {
public:
    /// A texture from straight-alpha RGBA bytes (R, G, B, A per pixel); none for an empty size.
    static Texture* createWithStraightRgba(int width, int height, const uint8_t* rgba);
    /// A texture from premultiplied pixels packed as R | G << 8 | B << 16 | A << 24.
    static Texture* createWithPremultiplied(int width, int height, std::vector<uint32_t> pixels);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in design points (pixels over the content scale factor).
    Size getContentSize() const;
    /// The packed premultiplied pixels, width × height, followed by a row and a texel of clear padding.
    const uint32_t* getPixels() const { return pixels_.data(); }
    /// Whether every pixel is fully opaque (lets the rasteriser copy rows).
    bool isOpaque() const { return opaque_; }
    /// Bilinear (smooth) or nearest sampling when scaled or turned.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }
    /// Where the picture came from, for log lines.
    void setDebugName(const std::string& name) { name_ = name; }
    const std::string& getDebugName() const { return name_; }
    /// Changes every time the pixels are replaced, so a backend can tell its copy is stale.
    uint64_t getGeneration() const { return generation_; }

    /// Replaces the pixels (premultiplied) and the size.
    void setPixels(int width, int height, std::vector<uint32_t> pixels);

    /// Use the create functions; public so createWithInit can build it.
    Texture() = default;
    bool init(int width, int height, std::vector<uint32_t> pixels);

private:

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    bool opaque_ = false;
    bool smooth_ = true;
    std::string name_;
    uint64_t generation_ = 0;
};

/// Packs a premultiplied colour the way textures and surfaces store it.
constexpr uint32_t packPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

/// a × b / 255, rounded.
constexpr uint32_t mulDiv255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace engine
