/*
 * Loads font faces through SDL_ttf and turns characters into small textures on demand. get finds
 * or opens the face for a file and pixel size and keeps it in a static map, which owns it. glyph
 * renders a character on first request and answers from the face's own map afterwards. Both maps
 * remember failures as well, so a bad font or character is tried and logged once. glyph and
 * kerning use font_ unchecked, which holds because get drops a face whose open failed.
 */
#include "engine/scene/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/FileUtils.h"

namespace engine {

const char* const TrueTypeFont::BUNDLED_FONT = "fonts/LumifraxSans.ttf";

namespace {
bool endsWithTtf(const std::string& name)
{
    // Shorter names would make the subtraction below wrap around.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // tolower needs a value in unsigned char range, hence the parameter type; "A.TTF" matches as
    // well.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".ttf" || tail == ".otf";
}
} // namespace

TrueTypeFont* TrueTypeFont::get(const std::string& fontName, float size)
{
    static std::unordered_map<std::string, std::unique_ptr<TrueTypeFont>> faces;
    std::string file = endsWithTtf(fontName) && FileUtils::getInstance()->isFileExist(fontName) ? fontName : BUNDLED_FONT;
    // Sizes are rounded to whole pixels and kept at 1 or more: 23.6 gives 24, 0.3 gives 1.
    int pixels = std::max(1, static_cast<int>(std::lround(size)));
    // The key uses the resolved file, so different system font names at one size share the bundled
    // face.
    std::string key = file + "@" + std::to_string(pixels);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second.get();
    std::unique_ptr<TrueTypeFont> face(new TrueTypeFont());
    if (!face->open(file, pixels)) face.reset();
    TrueTypeFont* result = face.get();
    // A failed face is stored as null, and later calls return that null without opening the file
    // again.
    faces[key] = std::move(face);
    return result;
}

TrueTypeFont::~TrueTypeFont()
{
    // Runs before data_ is destroyed, which matters because the open font still reads from those
    // bytes.
    if (font_) TTF_CloseFont(font_);
}

bool TrueTypeFont::open(const std::string& file, int pixels)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("cannot start the font renderer: %s", TTF_GetError());
        return false;
    }
    data_ = FileUtils::getInstance()->getDataFromFile(file);
    if (data_.empty()) {
        log("missing font %s", file.c_str());
        return false;
    }
    // SDL does not copy this memory, so data_ must stay unchanged for as long as the font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    // The 1 hands rw over to SDL_ttf, which closes it, also when opening fails.
    font_ = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!font_) {
        log("damaged font %s", file.c_str());
        return false;
    }
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
    return true;
}

bool TrueTypeFont::glyph(char32_t code, GlyphBox& out)
{
    auto found = glyphs_.find(code);
    if (found == glyphs_.end()) {
        Glyph g;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphIsProvided32(font_, code) && TTF_GlyphMetrics32(font_, code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.present = true;
            g.advance = static_cast<float>(advance);
            SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, code, SDL_Color{255, 255, 255, 255});
            SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (rendered) SDL_FreeSurface(rendered);
            if (rgba) {
                // keep only the inked part; the surface's left edge is the pen moved by min(0, minx)
                int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
                // RGBA32 stores bytes as red, green, blue, alpha on every platform, so alpha is
                // byte 3; rows are pitch bytes apart, which can be more than four times the width.
                auto alphaAt = [&](int x, int y) {
                    return static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3];
                };
                for (int y = 0; y < rgba->h; ++y)
                    for (int x = 0; x < rgba->w; ++x)
                        if (alphaAt(x, y)) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                // The bounds start inside out, so a glyph without ink, such as a space, leaves x1
                // at -1 and gets an advance but no texture.
                if (x1 >= x0) {
                    int w = x1 - x0 + 1, h = y1 - y0 + 1;
                    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            uint8_t a = alphaAt(x0 + x, y0 + y);
                            // White premultiplied by its alpha has that alpha in all four
                            // channels.
                            pixels[static_cast<size_t>(y) * w + x] = packPixel(a, a, a, a);
                        }
                    g.texture = Texture::createWithPremultiplied(w, h, std::move(pixels));
                    // With minx -1 and ink from column 0, left is -1; with minx 2 and ink from
                    // column 2, it is 2.
                    g.left = static_cast<float>(std::min(0, minx) + x0);
                    g.top = static_cast<float>(y0);
                }
                SDL_FreeSurface(rgba);
            }
        } else {
            log("font has no character U+%04X", static_cast<unsigned>(code));
        }
        found = glyphs_.emplace(code, std::move(g)).first;
    }
    const Glyph& g = found->second;
    if (!g.present) return false;
    out = GlyphBox();
    out.advance = g.advance;
    if (g.texture) {
        out.texture = g.texture.get();
        out.texRect = Rect(0, 0, static_cast<float>(g.texture->getPixelsWide()), static_cast<float>(g.texture->getPixelsHigh()));
        out.left = g.left;
        out.top = g.top;
        out.width = out.texRect.size.width;
        out.height = out.texRect.size.height;
    }
    return true;
}

float TrueTypeFont::kerning(char32_t first, char32_t second)
{
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, first, second));
}

} // namespace engine
