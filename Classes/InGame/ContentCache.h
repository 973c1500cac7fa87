#pragma once

#include <string>

/// Adds the sprite frames of a sheet file to the engine's frame cache.
void cachePlist(const std::string& path);

/// Builds a frame animation from the cached frames format(first) .. format(last), `delay` seconds a frame,
/// played once, and keeps it in the engine's animation cache under `name`.
void cacheAnimationWithSpriteFrameNames(const std::string& name, const std::string& format, int first, int last,
                                        float delay);
