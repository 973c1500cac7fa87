#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// A text widget in a system or TrueType font: as large as its text, or wrapped and aligned in an area.
class Text : public Widget {
public:
    /// An empty text.
    static Text* create();
    /// A text in a font of a size.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text() = default;
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    /// The area the text wraps and aligns in; zero makes the widget follow its text again.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return area_; }
    /// A copy of the text beneath, moved by an offset.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableEffect();
    /// The label that draws the text.
    Label* getVirtualRenderer() const { return label_; }

protected:
    void onSizeChanged() override;

private:
    void fit();

    Label* label_ = nullptr;
    std::string fontName_ = "Arial";
    Size area_;
    bool fitting_ = false;
};

} // namespace engine::ui
