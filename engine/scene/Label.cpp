/*
 * Lays UTF-8 text out into positioned glyph quads and draws them. Setters that affect geometry
 * store their value and run layout, which decodes the text, breaks it into lines, aligns them and
 * rebuilds the quads and content size. Colour and shadow are left out of the quads and applied in
 * draw, so changing them needs no new layout. The quads hold plain texture pointers taken from the
 * font, so they rely on the font outliving them.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/TrueTypeFont.h"

namespace engine {

namespace {
// Characters after which a line may wrap even without a space (Chinese, Japanese, full-width signs).
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

// Newline is not included because layout ends a line on it separately.
bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }
} // namespace

std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        // The lead byte's high bits tell how many bytes follow: 110 means one, 1110 two, 11110
        // three. A stray continuation byte matches none and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text, so the loop below
        // can't read past it.
        if (extra < 0 || end - p <= extra) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29
        // (hex) gives E9, the letter é.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) ok = false;
            code = code << 6 | (p[i] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next one and a valid
            // character after a broken lead byte survives.
            ++p;
            continue;
        }
        out.push_back(code);
        p += extra + 1;
    }
    return out;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v)
{
    Label* label = createWithInit<Label>();
    label->fontName_ = font;
    label->fontSize_ = size;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    // The text goes last because setString runs the layout, which reads the font, size, box and
    // alignment set above.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                            TextHAlignment h, TextVAlignment v)
{
    return createWithSystemFont(text, fontFile, size, dimensions, h, v);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               float maxLineWidth, const Vec2& imageOffset)
{
    Label* label = createWithInit<Label>();
    label->bmFont_ = fntFile;
    label->hAlign_ = h;
    label->dimensions_ = Size(maxLineWidth, 0);
    label->imageOffset_ = imageOffset;
    label->setString(text);
    return label;
}

Label::Label() { anchor_ = Vec2::ANCHOR_MIDDLE; }

bool Label::init() { return Node::init(); }

FontSource* Label::font() const
{
    // A bitmap font path takes precedence over the system font name, so switching back to a system
    // font has to clear it.
    if (!bmFont_.empty()) return BitmapFont::get(bmFont_);
    return TrueTypeFont::get(fontName_, fontSize_);
}

void Label::setString(const std::string& text)
{
    // Without quads the layout runs even for equal text, so a new label with empty text still gets
    // its content size.
    if (text == text_ && !quads_.empty()) return;
    text_ = text;
    layout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    hAlign_ = h;
    vAlign_ = v;
    layout();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }

void Label::setSystemFontName(const std::string& font)
{
    fontName_ = font;
    bmFont_.clear();
    layout();
}

void Label::setSystemFontSize(float size)
{
    fontSize_ = size;
    layout();
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    bmFont_ = fntFile;
    layout();
    return BitmapFont::get(fntFile) != nullptr;
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::enableShadow(const Color4B& color, const Size& offset, int)
{
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

float Label::getLineHeight() const
{
    FontSource* f = font();
    return f ? f->lineHeight() : 0;
}

void Label::layout()
{
    quads_.clear();
    lines_ = 0;
    FontSource* f = font();
    if (!f) {
        // Without a font nothing is drawn; a box with a height still sets the size, while a wrap
        // width alone gives zero.
        setContentSize(dimensions_.height > 0 ? dimensions_ : Size::ZERO);
        return;
    }
    std::vector<char32_t> chars = decodeUtf8(text_);
    const float wrap = dimensions_.width;

    // Lines as ranges of characters, with their widths.
    struct LineRange {
        size_t begin, end;
        float width;
    };
    std::vector<LineRange> lines;
    std::vector<float> penAt(chars.size() + 1, 0);  // pen position before each character, within its line
    size_t lineStart = 0;
    float pen = 0;
    size_t lastBreak = SIZE_MAX;  // a character index a new line may start at
    GlyphBox box;
    auto lineWidth = [&](size_t begin, size_t end) {
        size_t last = end;
        while (last > begin && isSpace(chars[last - 1])) --last;
        if (last == begin) return 0.0f;
        float w = penAt[last - 1];
        // The last glyph's picture may reach past its advance. At pen 20 with advance 8, left 1
        // and width 9, the line is 30 wide, not 28.
        if (f->glyph(chars[last - 1], box)) w += std::max(box.advance, box.left + box.width);
        return w;
    };
    // The extra step at chars.size() closes the last line, so empty text makes one line and text
    // ending in a newline gets an empty line after it.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == '\n') {
            lines.push_back({lineStart, i, lineWidth(lineStart, i)});
            lineStart = i + 1;
            pen = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        char32_t c = chars[i];
        if (i > lineStart && (isSpace(chars[i - 1]) || breaksAnywhere(chars[i - 1]) || breaksAnywhere(c))) lastBreak = i;
        float kern = i > lineStart ? f->kerning(chars[i - 1], c) : 0;
        // The advance is copied out because lineWidth and the carry-over loop below overwrite the
        // shared box.
        float advance = f->glyph(c, box) ? box.advance : 0;
        // A character that starts its line is placed even if wider than the wrap width; otherwise
        // the line would be empty.
        if (wrap > 0 && !isSpace(c) && i > lineStart && pen + kern + advance > wrap) {
            // Break at the latest allowed place, or inside the word if there is none. With 10-wide
            // characters and a wrap of 50, "ab cdef" overflows at e; the break before c leaves
            // "ab", 20 wide, and carries c and d over, so e lands at pen 20.
            size_t at = lastBreak != SIZE_MAX && lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, at, lineWidth(lineStart, at)});
            lineStart = at;
            while (lineStart < i && isSpace(chars[lineStart])) ++lineStart;
            // the characters carried over start the new line
            pen = 0;
            for (size_t j = lineStart; j < i; ++j) {
                if (j > lineStart) pen += f->kerning(chars[j - 1], chars[j]);
                penAt[j] = pen;
                pen += f->glyph(chars[j], box) ? box.advance : 0;
            }
            // The previous kerning no longer applies if this character now starts the line.
            kern = i > lineStart ? f->kerning(chars[i - 1], c) : 0;
            lastBreak = SIZE_MAX;
        }
        pen += kern;
        penAt[i] = pen;
        pen += advance;
    }

    float lineHeight = f->lineHeight();
    float widest = 0;
    for (const LineRange& l : lines) widest = std::max(widest, l.width);
    Size size(dimensions_.width > 0 ? dimensions_.width : widest,
              dimensions_.height > 0 ? dimensions_.height : lineHeight * lines.size());
    float textHeight = lineHeight * lines.size();
    float slack = size.height - textHeight;
    // y grows upwards, so top is the upper edge of the first line. In a box 100 high with two
    // lines of 20 the slack is 60, which puts top at 100, 70 or 40 for top, centre and bottom.
    float top = size.height - (vAlign_ == TextVAlignment::TOP ? 0 : vAlign_ == TextVAlignment::CENTER ? slack / 2 : slack);
    for (const LineRange& l : lines) {
        float x = hAlign_ == TextHAlignment::LEFT ? 0 : hAlign_ == TextHAlignment::CENTER ? (size.width - l.width) / 2
                                                                                           : size.width - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            // Characters without a picture, such as spaces, make no quad; their advance is already
            // in the pen positions.
            if (!f->glyph(chars[i], box) || !box.texture || box.width <= 0) continue;
            float left = x + penAt[i] + box.left + imageOffset_.x;
            // Positive image offsets move glyphs right and down.
            float glyphTop = top - box.top - imageOffset_.y;
            quads_.push_back({box.texture, box.texRect, Rect(left, glyphTop - box.height, box.width, box.height)});
        }
        top -= lineHeight;
    }
    lines_ = static_cast<int>(lines.size());
    setContentSize(size);
}

void Label::emit(Renderer* renderer, const AffineTransform& transform, const Vec2& shift, const Color4B& color)
{
    for (const Quad& q : quads_) {
        const Rect& b = q.box;
        const Rect& t = q.texRect;
        Vertex corners[4] = {
            {transform.apply(Vec2(b.getMinX(), b.getMinY()) + shift), color, Vec2(t.getMinX(), t.getMaxY())},
            {transform.apply(Vec2(b.getMaxX(), b.getMinY()) + shift), color, Vec2(t.getMaxX(), t.getMaxY())},
            {transform.apply(Vec2(b.getMinX(), b.getMaxY()) + shift), color, Vec2(t.getMinX(), t.getMinY())},
            {transform.apply(Vec2(b.getMaxX(), b.getMaxY()) + shift), color, Vec2(t.getMaxX(), t.getMinY())},
        };
        renderer->drawQuad(q.texture, corners, BlendFunc::ALPHA_PREMULTIPLIED);
    }
}

void Label::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (quads_.empty()) return;
    bool tinted = bmFont_.empty();
    // For a bitmap font the factor is 255, which leaves the node colour as it is and ignores the
    // text colour.
    Color4B color(static_cast<uint8_t>(displayedColor_.r * (tinted ? textColor_.r : 255) / 255),
                  static_cast<uint8_t>(displayedColor_.g * (tinted ? textColor_.g : 255) / 255),
                  static_cast<uint8_t>(displayedColor_.b * (tinted ? textColor_.b : 255) / 255),
                  static_cast<uint8_t>(displayedOpacity_ * (tinted ? textColor_.a : 255) / 255));
    if (shadow_) {
        // The shadow follows the node's opacity but not its colour, and is emitted first so the
        // text covers it.
        Color4B shade(shadowColor_.r, shadowColor_.g, shadowColor_.b,
                      static_cast<uint8_t>(shadowColor_.a * displayedOpacity_ / 255));
        emit(renderer, transform, Vec2(shadowOffset_.width, shadowOffset_.height), shade);
    }
    emit(renderer, transform, Vec2::ZERO, color);
}

} // namespace engine
