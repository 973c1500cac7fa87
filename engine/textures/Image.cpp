#include "engine/textures/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/textures/KtxImage.h"
#include "engine/textures/ZipArchive.h"

namespace engine {

namespace {
bool ktxEnabled = false;

uint32_t bigEndian16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t bigEndian32(const uint8_t* p) { return bigEndian16(p) << 16 | bigEndian16(p + 2); }

// The size a PNG's header chunk declares; false when the header is cut short.
bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h)
{
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    w = bigEndian32(data + 16);
    h = bigEndian32(data + 20);
    return true;
}

// The size of a JPEG's first frame header (any SOF marker); false when none is found.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h)
{
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        size_t length = bigEndian16(data + at + 2);
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            h = bigEndian16(data + at + 5);
            w = bigEndian16(data + at + 7);
            return true;
        }
        if (marker == 0xDA || length < 2) return false; // the scan starts before any frame header: damaged
        at += 2 + length;
    }
    return false;
}
} // namespace

void Image::setKtxEnabled(bool on) { ktxEnabled = on; }

bool Image::isKtxEnabled() { return ktxEnabled; }

bool Image::initWithImageFile(const std::string& name)
{
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(name);
    return !bytes.empty() && initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const uint8_t* data, size_t size)
{
    width_ = height_ = 0;
    rgba_.clear();
    return data && size > 0 && decode(data, size, false);
}

bool Image::decode(const uint8_t* data, size_t size, bool insideZip)
{
    if (looksLikeZip(data, size)) {
        std::vector<uint8_t> inner;
        // one level only: an archive inside an archive is not a picture of ours
        return !insideZip && unzipFirstFile(data, size, inner) && decode(inner.data(), inner.size(), true);
    }
    if (looksLikeKtx(data, size)) return ktxEnabled && decodeKtxEtc1(data, size, width_, height_, rgba_);
    return decodeWithSdl(data, size);
}

bool Image::decodeWithSdl(const uint8_t* data, size_t size)
{
    // only the two formats of ours: SDL_image would try every format it knows on anything else
    bool png = size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
    bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
    if (!png && !jpeg) return false;
    uint32_t w = 0, h = 0;
    if ((png ? pngSize(data, size, w, h) : jpegSize(data, size, w, h)) &&
        (w > static_cast<uint32_t>(MAX_SIDE) || h > static_cast<uint32_t>(MAX_SIDE))) {
        log("picture of %ux%u refused: more than %d pixels a side", w, h, MAX_SIDE);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    // most of our pictures decode as RGBA already: converting would only make another copy
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) return false;
    bool ok = rgba->w > 0 && rgba->h > 0;
    if (ok) {
        width_ = rgba->w;
        height_ = rgba->h;
        rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
        for (int y = 0; y < height_; ++y)
            std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, width_ * 4);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

} // namespace engine
