#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture: straight-alpha RGBA bytes, rows from the top. Reads PNG and JPEG, KTX containers of ETC1
/// data, and either of those packed as the first file of a zip archive.
class Image {
public:
    /// The largest side a picture may declare (8192 x 8192 RGBA is 256 MB): a larger one is refused before it is
    /// decoded, so a damaged or hostile file cannot make us allocate gigabytes.
    static constexpr int MAX_SIDE = 8192;

    /// Decodes bytes in any of the formats; false when they are damaged or of no known format.
    bool initWithImageData(const uint8_t* data, size_t size);
    /// Reads and decodes an asset (or an absolute path); false when missing or damaged.
    bool initWithImageFile(const std::string& name);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// RGBA bytes, width × height × 4.
    const std::vector<uint8_t>& getData() const { return rgba_; }

    /// Accepts KTX containers (compressed textures); the launch switches it on.
    static void setKtxEnabled(bool on);
    static bool isKtxEnabled();

private:
    bool decode(const uint8_t* data, size_t size, bool insideZip);
    bool decodeWithSdl(const uint8_t* data, size_t size);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace engine
