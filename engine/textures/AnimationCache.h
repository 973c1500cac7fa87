#pragma once

#include <string>
#include <unordered_map>

#include "engine/textures/Animation.h"

namespace engine {

/// Frame animations kept by name, so any part of the game can play one that another made.
class AnimationCache {
public:
    /// The process-wide cache.
    static AnimationCache* getInstance();

    /// Keeps an animation under a name (replacing any earlier one).
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation of a name, or none.
    Animation* getAnimation(const std::string& name) const;
    /// Forgets one animation.
    void removeAnimation(const std::string& name);
    /// Forgets every animation.
    void removeAllAnimations() { animations_.clear(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

} // namespace engine
