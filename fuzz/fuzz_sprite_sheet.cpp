// Sprite sheets on hostile property lists: the sheet is read, every frame it keeps becomes a sprite, turned and
// flipped, drawn on a small offscreen surface (frames may name rectangles far outside their texture).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/textures.h"

namespace {
const std::string& folder()
{
    static const std::string dir = [] {
        char name[] = "/tmp/fuzz-sheet-XXXXXX";
        std::string made = mkdtemp(name) ? name : "/tmp";
        // no texture beside it: frames show the checker, which has to cope with any rectangle
        engine::Log::setStderr(false);
        return made + "/";
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* files = engine::FileUtils::getInstance();
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::string plist = folder() + "sheet.plist";
    files->writeStringToFile(std::string(reinterpret_cast<const char*>(data), size), plist);
    cache->removeSpriteFrames();
    if (!cache->addSpriteFramesWithFile(plist)) return 0;
    static engine::SoftwareRenderer renderer(1);
    renderer.setProjection(engine::Projection::identity(engine::Size(24, 24)));
    renderer.beginFrame();
    int i = 0;
    for (const std::string& name : cache->getSpriteFrameNamesOfFile(plist)) {
        if (++i > 16) break;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (!sprite) std::abort();
        sprite->setPosition(12, 12);
        sprite->setRotation(i * 33.0f);
        sprite->setFlippedX(i % 2);
        sprite->visit(&renderer, engine::AffineTransform::IDENTITY);
    }
    renderer.endFrame();
    engine::AutoreleasePool::current().drain();
    return 0;
}
