/*
 * Wraps a label in a widget and keeps the two sizes in step. Changes of text, font or area end in
 * fit, which lays the label out and then sizes the widget. With a zero area the widget follows the
 * label; otherwise the label wraps inside the area. A size set on the widget from outside comes
 * back through onSizeChanged and becomes the area.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() { return createWithInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return createWithInit<Text>(text, fontName, fontSize);
}

bool Text::init()
{
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", fontName_, 20);
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(label_);
    fit();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize)
{
    // The label must exist before the setters below use it.
    if (!init()) return false;
    setFontName(fontName);
    setFontSize(fontSize);
    setString(text);
    return true;
}

void Text::setString(const std::string& text)
{
    label_->setString(text);
    fit();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontSize(float size)
{
    label_->setSystemFontSize(size);
    fit();
}

float Text::getFontSize() const { return label_->getSystemFontSize(); }

void Text::setFontName(const std::string& name)
{
    fontName_ = name;
    label_->setSystemFontName(name);
    fit();
}

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::setTextAreaSize(const Size& size)
{
    area_ = size;
    fit();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    label_->enableShadow(color, offset, blurRadius);
}

void Text::disableEffect() { label_->disableEffect(); }

void Text::onSizeChanged()
{
    // A size given from outside becomes the text's area.
    if (fitting_) return;
    area_ = contentSize_;
    fit();
}

void Text::fit()
{
    // The dimensions go first because they decide the wrapping, and so the label size read below.
    // An area of 200 by 50 gives a widget of that size with the label centred at (100, 25).
    label_->setDimensions(area_.width, area_.height);
    fitting_ = true;
    setContentSize(area_.width > 0 || area_.height > 0 ? area_ : label_->getContentSize());
    fitting_ = false;
    label_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

} // namespace engine::ui
