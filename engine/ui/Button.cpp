/*
 * Draws a button from three stacked sprites and a title, of which one sprite is visible at a time.
 * Loading a picture, resizing and switching the adapt mode all go through fit(), which settles the
 * size and then calls show(); press state changes call show() directly. show() recomputes
 * visibility, scale, position and tint from the current fields, so it can be repeated at will.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Pictures.h"

namespace engine::ui {

namespace {
const Color3B DISABLED_GREY(150, 150, 150);
} // namespace

Button* Button::create() { return createWithInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    return createWithInit<Button>(normal, pressed, disabled, type);
}

bool Button::init()
{
    if (!Widget::init()) return false;
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    // The sprites share one layer and the title lies above them.
    for (Sprite* s : {normal_, pressed_, disabled_}) addRenderer(s, 0);
    title_ = Label::createWithSystemFont("", "Arial", 14, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    title_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(title_, 1);
    setTouchEnabled(true);
    show(Look::NORMAL);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type)
{
    // An empty name keeps the current picture and leaves the has-flag unset, so the fallback look
    // stays in use.
    if (file.empty()) return;
    changePicture(normal_, file, type);
    fit();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type)
{
    if (file.empty()) return;
    changePicture(pressed_, file, type);
    // Set before fit(), whose show() reads it to choose the sprite and the growth.
    hasPressed_ = true;
    fit();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type)
{
    if (file.empty()) return;
    changePicture(disabled_, file, type);
    hasDisabled_ = true;
    fit();
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }

const std::string& Button::getTitleText() const { return title_->getString(); }

void Button::setTitleFontSize(float size) { title_->setSystemFontSize(size); }

float Button::getTitleFontSize() const { return title_->getSystemFontSize(); }

void Button::setTitleFontName(const std::string& name) { title_->setSystemFontName(name); }

void Button::setTitleColor(const Color3B& color) { title_->setTextColor(Color4B(color, 255)); }

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreSize_ = ignore;
    fit();
}

Sprite* Button::getVirtualRenderer() const
{
    // A look without its own picture falls back to the normal sprite, which show() then enlarges
    // or greys.
    if (look_ == Look::PRESSED && hasPressed_) return pressed_;
    if (look_ == Look::DISABLED && hasDisabled_) return disabled_;
    return normal_;
}

void Button::onSizeChanged()
{
    // A size set by fit() itself must not count as one given from outside, or the button would
    // stop following its picture.
    if (fitting_) return;
    ignoreSize_ = false;
    fit();
}

void Button::fit()
{
    if (ignoreSize_) {
        fitting_ = true;
        // Only the normal picture decides the size, so the button does not change size when
        // pressed or disabled.
        setContentSize(normal_->getContentSize());
        fitting_ = false;
    }
    show(look_);
}

void Button::onPressStateChangedToNormal() { show(Look::NORMAL); }
void Button::onPressStateChangedToPressed() { show(Look::PRESSED); }
void Button::onPressStateChangedToDisabled() { show(Look::DISABLED); }

void Button::show(Look look)
{
    look_ = look;
    Sprite* shown = getVirtualRenderer();
    // Pressed without a pressed picture: the normal one grows; disabled without its picture: it greys.
    float grow = look == Look::PRESSED && !hasPressed_ ? 1 + zoom_ : 1;
    Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    for (Sprite* s : {normal_, pressed_, disabled_}) {
        s->setVisible(s == shown);
        const Size& picture = s->getContentSize();
        float sx = 1, sy = 1;
        // Skips sprites without a picture, which would divide by zero. A 50x20 picture on a 100x30
        // button gets 2 and 1.5; pressed with a zoom of 0.1 and no pressed picture, 2.2 and 1.65.
        if (!ignoreSize_ && picture.width > 0 && picture.height > 0) {
            sx = contentSize_.width / picture.width;
            sy = contentSize_.height / picture.height;
        }
        s->setScale(sx * grow, sy * grow);
        s->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        s->setPosition(centre);
    }
    // White takes the grey off again once the button leaves the disabled look.
    normal_->setColor(look == Look::DISABLED && !hasDisabled_ ? DISABLED_GREY : Color3B::WHITE);
    // The title grows with the press but is never stretched to the button's size.
    title_->setScale(grow);
    title_->setPosition(centre);
}

} // namespace engine::ui
