#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Image;

/// Loads each picture once and keeps it. A missing or damaged picture logs one line and is shown as a magenta
/// checker instead, so the game goes on and the fault is plain to see.
class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache* getInstance();

    /// The texture of a picture (asset name or absolute path); the checker when it cannot be read.
    Texture* addImage(const std::string& name);
    /// A texture made from a decoded image, kept under a key.
    Texture* addImage(const Image& image, const std::string& key);
    /// The texture cached for a picture, or none.
    Texture* getTextureForKey(const std::string& name) const;
    /// Whether a texture is the stand-in for a picture that could not be read.
    bool isFallback(const Texture* texture) const { return texture && texture == fallback_.get(); }
    /// The magenta checker.
    Texture* getFallbackTexture();

    /// Forgets one picture.
    void removeTextureForKey(const std::string& name);
    /// Forgets every texture nothing else holds.
    void removeUnusedTextures();
    /// Forgets everything.
    void removeAllTextures();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> fallback_;
};

} // namespace engine
