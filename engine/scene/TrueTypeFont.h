#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/FontSource.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A TrueType face at one size with its glyph pictures made once each (white, tinted when drawn), so changing
/// a label's text costs only the layout.
class TrueTypeFont : public FontSource {
public:
    /// The bundled font every system font name stands for.
    static const char* const BUNDLED_FONT;

    /// The face for a font name and size: a .ttf asset as named, any other name (a system font such as "Arial")
    /// the bundled font. None (with one log line) when the file cannot be read.
    static TrueTypeFont* get(const std::string& fontName, float size);
    ~TrueTypeFont() override;

    float lineHeight() const override { return lineHeight_; }
    bool glyph(char32_t code, GlyphBox& out) override;
    float kerning(char32_t first, char32_t second) override;

private:
    TrueTypeFont() = default;
    bool open(const std::string& file, int pixels);

    struct Glyph {
        RefPtr<Texture> texture;
        float left = 0, top = 0, advance = 0;
        bool present = false;
    };

    std::vector<unsigned char> data_;
    TTF_Font* font_ = nullptr;
    float lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace engine
