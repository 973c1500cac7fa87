#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/FontSource.h"

namespace engine {

/// A bitmap font in the AngelCode BMFont text form (docs/bitmap-font-format.md): pages of glyph pictures and
/// per-character metrics in pixels.
class BitmapFont : public FontSource {
public:
    /// The font of a .fnt file, read once; none (with one log line) when it is missing or damaged.
    static BitmapFont* get(const std::string& fntFile);
    /// Reads font text whose pages lie in a folder; false when it is not a usable font.
    bool parse(const std::string& text, const std::string& folder, const std::string& name);

    float lineHeight() const override { return lineHeight_; }
    bool glyph(char32_t code, GlyphBox& out) override;
    float kerning(char32_t first, char32_t second) override;
    /// Where the line's base lies below its top, pixels.
    float base() const { return base_; }
    /// Whether the font holds a character.
    bool hasCharacter(char32_t code) const { return chars_.count(code) > 0; }

private:
    struct Char {
        Rect rect;
        float xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };

    std::string name_;
    float lineHeight_ = 0, base_ = 0;
    std::vector<RefPtr<Texture>> pages_;
    std::unordered_map<char32_t, Char> chars_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
    std::unordered_set<char32_t> reported_;
};

} // namespace engine
