#include "engine/textures/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/FileUtils.h"
#include "engine/textures/KtxImage.h"
#include "engine/textures/ZipArchive.h"

namespace engine {

namespace {
bool ktxEnabled = false;
}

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
