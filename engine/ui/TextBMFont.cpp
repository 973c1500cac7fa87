/*
 * Wraps a bitmap font label in a widget that takes the label's size after each change of text or
 * font; unlike Text, it has no area to wrap in.
 */
#include "engine/ui/TextBMFont.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() { return createWithInit<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    return createWithInit<TextBMFont>(text, fntFile);
}

bool TextBMFont::init()
{
    if (!Widget::init()) return false;
    // The label starts without a font, which setFntFile supplies later.
    label_ = createWithInit<Label>();
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(label_);
    return true;
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile)
{
    if (!init()) return false;
    setFntFile(fntFile);
    setString(text);
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile)
{
    fntFile_ = fntFile;
    label_->setBMFontFilePath(fntFile);
    fit();
}

void TextBMFont::setString(const std::string& text)
{
    label_->setString(text);
    fit();
}

const std::string& TextBMFont::getString() const { return label_->getString(); }

// Call it after whatever changes the label's size. The label is anchored in its middle, so one of
// 120 by 30 sits at (60, 15).
void TextBMFont::fit()
{
    setContentSize(label_->getContentSize());
    label_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

} // namespace engine::ui
