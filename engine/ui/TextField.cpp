/*
 * Keeps typed text as UTF-8 and shows it, a mask or the placeholder through one label. A tap
 * inside attaches the field to TextInput; insertText and deleteBackward then edit the text at its
 * end, redraw through refresh and notify the listener. Setters redraw without an event. The widget
 * follows the label's size until a size is set from outside.
 */
#include "engine/ui/TextField.h"

#include "engine/scene/Label.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {

namespace {
// The byte length of the first `characters` characters of UTF-8 text.
size_t prefixBytes(const std::string& text, int characters)
{
    size_t i = 0;
    for (int n = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. For
        // "aéb" and 2 characters the loop stops at "b" and gives 3 bytes; a shorter text gives its
        // full length.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == characters) break;
    }
    return i;
}

int characterCount(const std::string& text)
{
    int n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
} // namespace

TextField* TextField::create() { return createWithInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return createWithInit<TextField>(placeholder, fontName, fontSize);
}

TextField::~TextField()
{
    if (attached_) TextInput::getInstance()->detach(this);
}

bool TextField::init()
{
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", fontName_, fontSize_);
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label_->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    addRenderer(label_);
    setTouchEnabled(true);
    refresh();
    return true;
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    if (!init()) return false;
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    label_->setSystemFontName(fontName_);
    label_->setSystemFontSize(fontSize_);
    refresh();
    return true;
}

void TextField::setString(const std::string& text)
{
    // Cuts at a character boundary, since a cut inside a character would leave broken UTF-8.
    text_ = maxLength_ > 0 ? text.substr(0, prefixBytes(text, maxLength_)) : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color3B& color)
{
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color3B& color)
{
    textColor_ = color;
    refresh();
}

void TextField::setFontName(const std::string& name)
{
    fontName_ = name;
    label_->setSystemFontName(name);
    refresh();
}

void TextField::setFontSize(float size)
{
    fontSize_ = size;
    label_->setSystemFontSize(size);
    refresh();
}

void TextField::setMaxLength(int characters)
{
    maxLength_ = characters < 0 ? 0 : characters;
    // Setting the text again cuts what is already there to the new limit.
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled)
{
    password_ = enabled;
    refresh();
}

void TextField::attachWithIME()
{
    // A field already attached sends no second event.
    if (attached_) return;
    attached_ = true;
    TextInput::getInstance()->attach(this);
    notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME()
{
    // The flag and the event are left to didDetach, so the typing ends the same way whichever side
    // ends it.
    if (attached_) TextInput::getInstance()->detach(this);
}

void TextField::didDetach()
{
    if (!attached_) return;
    attached_ = false;
    notify(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8)
{
    // One line only: Return ends the typing.
    size_t lineBreak = utf8.find_first_of("\r\n");
    // Without a line break this takes the whole input. From "ab\ncd" only "ab" is added, and the
    // rest is dropped.
    std::string typed = utf8.substr(0, lineBreak);
    if (!typed.empty()) {
        std::string next = text_ + typed;
        // With a limit of 5, "abcd" plus "xyz" becomes "abcdx". A full field ends up with the text
        // it had, so no event follows.
        if (maxLength_ > 0 && characterCount(next) > maxLength_) next = next.substr(0, prefixBytes(next, maxLength_));
        if (next != text_) {
            text_ = next;
            refresh();
            notify(EventType::INSERT_TEXT);
        }
    }
    if (lineBreak != std::string::npos) detachWithIME();
}

void TextField::deleteBackward()
{
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // The loop has stepped back to the character's first byte, so "é" goes with both its bytes.
    text_.erase(end);
    refresh();
    notify(EventType::DELETE_BACKWARD);
}

void TextField::onExit()
{
    // A field that leaves the scene must not go on taking the typing.
    detachWithIME();
    Widget::onExit();
}

void TextField::onTouchEnded(Touch* touch, Event* event)
{
    // Tested before the base handler runs, so nothing done there can change the answer.
    bool inside = canTakeTouchAt(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (inside) attachWithIME();
}

void TextField::onSizeChanged()
{
    if (fitting_) return;
    // From here on the given size stays and the label is fitted into it; nothing sets the flag
    // back.
    sizedByText_ = false;
    refresh();
}

void TextField::refresh()
{
    // A size change can come before init has made the label.
    if (!label_) return;
    bool hint = text_.empty();
    // The mask has one star for each character, not each byte: "aéb" shows three. The placeholder
    // is not masked.
    std::string shown = hint ? placeholder_ : password_ ? std::string(static_cast<size_t>(characterCount(text_)), '*') : text_;
    label_->setTextColor(Color4B(hint ? placeholderColor_ : textColor_, 255));
    label_->setString(shown);
    if (sizedByText_) {
        // Marks the size change as the field's own, so onSizeChanged neither fixes the size nor
        // calls back into refresh.
        fitting_ = true;
        setContentSize(label_->getContentSize());
        fitting_ = false;
    } else {
        label_->setDimensions(contentSize_.width, contentSize_.height);
    }
    label_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

void TextField::notify(EventType type)
{
    // Holds the field through the callback, in which the listener may release it.
    RefPtr<TextField> keep(this);
    if (EventCallback callback = eventCallback_) callback(this, type);
}

} // namespace engine::ui
