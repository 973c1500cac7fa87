/*
 * Fills the engine's frame and animation caches. A sheet has to go through cachePlist before an
 * animation is built from it, since the builder only finds frames already cached.
 */
#include "InGame/ContentCache.h"

#include <cstdio>
#include <vector>

#include "engine/textures/textures.h"

using namespace engine;

void cachePlist(const std::string& path) { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path); }

void cacheAnimationWithSpriteFrameNames(const std::string& name, const std::string& format, int first, int last,
                                        float delay)
{
    std::vector<SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        char frameName[128];
        // The format needs exactly one integer conversion: "baozha_%02d.png" with 3 gives
        // "baozha_03.png".
        std::snprintf(frameName, sizeof frameName, format.c_str(), i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (frame) frames.push_back(frame);
        else log("cacheAnimationWithSpriteFrameNames: no frame %s for %s", frameName, name.c_str());
    }
    // Missing frames merely shorten the animation, but with none found nothing is registered.
    if (frames.empty()) return;
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(frames, delay, 1), name);
}
