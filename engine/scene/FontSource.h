#pragma once

#include <string>
#include <vector>

#include "engine/base/base.h"

namespace engine {

class Texture;

/// Where one character's picture lies and how it sits on a line (design points; `top` measured down from the
/// line's top, `left` from the pen).
struct GlyphBox {
    Texture* texture = nullptr;
    Rect texRect;  // texels
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
};

/// A font a label lays text out with: a bitmap font or a TrueType face at one size. Fonts live in caches for
/// the life of the program.
class FontSource {
public:
    virtual ~FontSource() = default;
    /// Distance between two lines' tops.
    virtual float lineHeight() const = 0;
    /// The picture and metrics of a character; false when the font has none.
    virtual bool glyph(char32_t code, GlyphBox& out) = 0;
    /// Extra advance between two characters (usually negative or zero).
    virtual float kerning(char32_t first, char32_t second) = 0;
};

/// The characters of UTF-8 text; a bad byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

} // namespace engine
