// Picture decoding on hostile bytes: PNG and JPEG through SDL_image, KTX containers of ETC1 data, and either
// inside a zip archive. Whatever decodes must be a whole picture that makes a texture.
#include <cstdint>
#include <cstdlib>

#include "engine/base/base.h"
#include "engine/render/Texture.h"
#include "engine/textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image::setKtxEnabled(true);
    engine::Image image;
    if (!image.initWithImageData(data, size)) return 0;
    size_t expected = static_cast<size_t>(image.getWidth()) * image.getHeight() * 4;
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getData().size() != expected) std::abort();
    engine::Texture* texture =
        engine::Texture::createWithStraightRgba(image.getWidth(), image.getHeight(), image.getData().data());
    if (!texture) std::abort();
    engine::AutoreleasePool::current().drain();
    return 0;
}
