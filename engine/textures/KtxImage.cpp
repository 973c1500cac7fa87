/*
 * Recognises a KTX container by its first 12 bytes and unpacks its first ETC1 picture to RGBA. The
 * decoder checks the header's fields, then walks past the key-value block to a size word and the
 * compressed data, comparing each length with the bytes left before it reads on. The output
 * arguments keep their values on failure.
 */
#include "engine/textures/KtxImage.h"

#include <ETC1/etc1.h>

#include <cstring>

#include "engine/textures/Image.h"

namespace engine {

namespace {
const uint8_t IDENTIFIER[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
constexpr size_t HEADER_SIZE = 64;
constexpr uint32_t SAME_ENDIAN = 0x04030201;
constexpr uint32_t SWAPPED_ENDIAN = 0x01020304;

uint32_t readWord(const uint8_t* p, bool swapped)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swapped ? __builtin_bswap32(v) : v;
}
} // namespace

bool looksLikeKtx(const uint8_t* data, size_t size)
{
    return size >= sizeof IDENTIFIER && std::memcmp(data, IDENTIFIER, sizeof IDENTIFIER) == 0;
}

bool decodeKtxEtc1(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba)
{
    if (size < HEADER_SIZE + 4 || !looksLikeKtx(data, size)) return false;
    // Read in the machine's own byte order: a match means the other fields can be taken as they
    // are, the reversed value that each needs its bytes swapped.
    uint32_t endianness = readWord(data + 12, false);
    if (endianness != SAME_ENDIAN && endianness != SWAPPED_ENDIAN) return false;
    bool swapped = endianness == SWAPPED_ENDIAN;
    auto field = [&](int index) { return readWord(data + 16 + index * 4, swapped); };
    uint32_t glType = field(0), glInternalFormat = field(3);
    uint32_t w = field(5), h = field(6), depth = field(7), faces = field(9), keyValueBytes = field(11);
    // compressed data has no GL type; only 2-D ETC1 pictures are ours
    if (glType != 0 || glInternalFormat != ETC1_RGB8_OES) return false;
    if (w == 0 || h == 0 || w > Image::MAX_SIDE || h > Image::MAX_SIDE || depth > 1 || faces > 1) return false;
    // The first check guarantees at least 68 bytes, so this subtraction cannot wrap; it leaves
    // room for the size word.
    if (keyValueBytes > size - HEADER_SIZE - 4) return false;
    size_t at = HEADER_SIZE + keyValueBytes;
    uint32_t imageSize = readWord(data + at, swapped);
    at += 4;
    // ETC1 packs blocks of 4 x 4 pixels into 8 bytes, so a 5 x 5 picture counts as 8 x 8 and needs
    // 32.
    uint32_t needed = etc1_get_encoded_data_size(w, h);
    if (imageSize < needed || imageSize > size - at) return false;

    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    if (etc1_decode_image(data + at, rgb.data(), w, h, 3, w * 3) != 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace engine
