#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class FontSource;
class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// Text on screen in a bitmap font (.fnt) or a TrueType font at a size; every system font name ("Arial" and the
/// like) is the bundled font. Lines break at "\n" and, with a width, wrap at spaces or between CJK characters;
/// lines align within the label, which takes the size of its box when one is given. A shadow may be drawn
/// beneath. Glyph pictures are made once per font and size, so a new text costs only its layout.
class Label : public Node {
public:
    /// A label in a system font (the bundled font) of a size, optionally wrapped in a box.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    /// A label in a TrueType font file of a size, optionally wrapped in a box.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    /// A label in a bitmap font, wrapped at a width when one is given.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);

    /// Use the create functions; public so createWithInit can build it.
    Label();
    bool init() override;

    /// The text (UTF-8); the layout follows at once, so the content size is right after the call.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    /// The box the text wraps and aligns in; zero for no box.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    /// Wraps at a width without fixing the height.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return dimensions_.width; }
    void setWidth(float width) { setMaxLineWidth(width); }

    /// Switches to a system font (the bundled font) of a size.
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    /// Switches to a bitmap font.
    bool setBMFontFilePath(const std::string& fntFile);
    /// The colour of a TrueType label's text (times the node colour).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// A copy of the text beneath, moved by an offset (blur is not drawn).
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    /// Removes the shadow.
    void disableEffect() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    /// The number of lines after wrapping.
    int getStringNumLines() const { return lines_; }
    /// The distance between lines.
    float getLineHeight() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    struct Quad {
        Texture* texture;
        Rect texRect;
        Rect box;
    };

    FontSource* font() const;
    void layout();
    void emit(Renderer* renderer, const AffineTransform& transform, const Vec2& shift, const Color4B& color);

    std::string text_;
    std::string fontName_;
    std::string bmFont_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Vec2 imageOffset_;
    Color4B textColor_ = Color4B::WHITE;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    std::vector<Quad> quads_;
    int lines_ = 0;
};

} // namespace engine
