/*
 * Turns the text of a bitmap font into lookup tables and answers glyph and kerning queries from
 * them. BitmapFont::get is the cached way in: the first request for a path loads the text and
 * hands it to parse, which works line by line and fills the page, character and kerning tables.
 * glyph and kerning then search those tables and scale the stored pixel values at the moment of
 * the call.
 */
#include "engine/scene/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// One line of the font: its tag and its key=value pairs (quotes removed).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;

    int integer(const char* key, int fallback = 0) const
    {
        // A missing key gives the fallback, but a key that is present without a number gives 0,
        // since atoi returns 0 when it finds no digits.
        auto found = values.find(key);
        return found == values.end() ? fallback : std::atoi(found->second.c_str());
    }
};

// The line page id=0 file="a b.png" gives the tag page, id as 0 and file as a b.png; quotes let a
// value hold spaces. A repeated key keeps its last value, and a word without '=' is stored with an
// empty one.
Line splitLine(const std::string& text)
{
    Line line;
    size_t i = 0, n = text.size();
    // Counting '\r' as space keeps the carriage return of a CRLF file, which getline leaves in
    // place, out of tags and unquoted values.
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
    for (;;) {
        skipSpace();
        if (i >= n) break;
        std::string key, value;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"') value += text[i++];
                if (i < n) ++i;
            } else {
                while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
            }
        }
        line.values[key] = value;
    }
    return line;
}

// A content scale of 2 gives 0.5, so 10 pixels become 5 points. A scale of zero or less falls back
// to 1, which avoids dividing by zero.
float pointsPerPixel()
{
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? 1 / scale : 1;
}
} // namespace

BitmapFont* BitmapFont::get(const std::string& fntFile)
{
    // Entries are not erased and each font sits behind its own pointer, so a returned BitmapFont
    // stays put while the map grows.
    static std::unordered_map<std::string, std::unique_ptr<BitmapFont>> fonts;
    auto found = fonts.find(fntFile);
    if (found != fonts.end()) return found->second.get();
    std::unique_ptr<BitmapFont> font;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fntFile)) {
        log("missing bitmap font %s", fntFile.c_str());
    } else {
        font.reset(new BitmapFont());
        size_t slash = fntFile.find_last_of('/');
        // The slash is kept so a page name can be appended directly: fonts/a.fnt gives fonts/, and
        // a bare name gives an empty folder.
        std::string folder = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
        if (!font->parse(files->getStringFromFile(fntFile), folder, fntFile)) {
            log("damaged bitmap font %s", fntFile.c_str());
            font.reset();
        }
    }
    // a bad font is remembered as none, so it is reported once
    BitmapFont* result = font.get();
    fonts[fntFile] = std::move(font);
    return result;
}

bool BitmapFont::parse(const std::string& text, const std::string& folder, const std::string& name)
{
    name_ = name;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        Line line = splitLine(raw);
        if (line.tag == "common") {
            lineHeight_ = static_cast<float>(line.integer("lineHeight"));
            base_ = static_cast<float>(line.integer("base"));
        } else if (line.tag == "page") {
            int id = line.integer("id", -1);
            auto file = line.values.find("file");
            if (id < 0 || id > 255 || file == line.values.end()) return false;
            // Pages may come in any order; an id beyond the end grows the list, and skipped ids
            // stay null until their own line arrives.
            if (pages_.size() <= static_cast<size_t>(id)) pages_.resize(id + 1);
            pages_[id] = TextureCache::getInstance()->addImage(folder + file->second);
        } else if (line.tag == "char") {
            int id = line.integer("id", -1);
            // An id outside the Unicode range drops this one character, while a bad page id above
            // rejects the whole font.
            if (id < 0 || id > 0x10FFFF) continue;
            Char c;
            c.rect = Rect(static_cast<float>(line.integer("x")), static_cast<float>(line.integer("y")),
                          static_cast<float>(line.integer("width")), static_cast<float>(line.integer("height")));
            // a picture of negative size or place is not one: the character is left out
            if (c.rect.size.width < 0 || c.rect.size.height < 0 || c.rect.origin.x < 0 || c.rect.origin.y < 0) continue;
            c.xoffset = static_cast<float>(line.integer("xoffset"));
            c.yoffset = static_cast<float>(line.integer("yoffset"));
            c.xadvance = static_cast<float>(line.integer("xadvance"));
            c.page = line.integer("page");
            chars_[static_cast<char32_t>(id)] = c;
        } else if (line.tag == "kerning") {
            kernings_[{static_cast<char32_t>(line.integer("first")), static_cast<char32_t>(line.integer("second"))}] =
                static_cast<float>(line.integer("amount"));
        }
    }
    return lineHeight_ > 0 && !pages_.empty() && !chars_.empty();
}

bool BitmapFont::glyph(char32_t code, GlyphBox& out)
{
    auto found = chars_.find(code);
    // The page number is checked here rather than in parse, because a character line may precede
    // its page line.
    if (found == chars_.end() || found->second.page < 0 || static_cast<size_t>(found->second.page) >= pages_.size() ||
        !pages_[found->second.page]) {
        if (reported_.insert(code).second)
            log("bitmap font %s has no character U+%04X", name_.c_str(), static_cast<unsigned>(code));
        return false;
    }
    const Char& c = found->second;
    float k = pointsPerPixel();
    out.texture = pages_[c.page].get();
    out.texRect = c.rect;
    out.left = c.xoffset * k;
    out.top = c.yoffset * k;
    out.width = c.rect.size.width * k;
    out.height = c.rect.size.height * k;
    out.advance = c.xadvance * k;
    return true;
}

float BitmapFont::kerning(char32_t first, char32_t second)
{
    if (kernings_.empty()) return 0;
    // The pair is ordered, so A then V is a different entry from V then A.
    auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second * pointsPerPixel();
}

} // namespace engine
