// Bitmap fonts on hostile .fnt text: whatever parses must answer every character of a line of text.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::setStderr(false);
    engine::BitmapFont font;
    // pages are looked for in a folder that does not exist: they become the checker
    if (!font.parse(std::string(reinterpret_cast<const char*>(data), size), "/nonexistent-fuzz-folder/", "fuzz")) return 0;
    engine::GlyphBox box;
    for (char32_t c : std::u32string(U"0123456789/:Xx*+-.% 点")) {
        if (font.glyph(c, box) && (box.width < 0 || box.height < 0)) __builtin_trap();
        font.kerning(c, U'1');
    }
    return 0;
}
