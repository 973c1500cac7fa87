/*
 * Keeps named animations referenced in one shared map, and lookups return plain pointers without
 * adding entries.
 */
#include "engine/textures/AnimationCache.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    // Never deleted, so it stays usable during static destruction.
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // Null is ignored: an earlier entry under that name stays.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

} // namespace engine
