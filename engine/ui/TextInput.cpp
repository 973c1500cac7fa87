/*
 * Routes typed text and deletions to the single attached field, and runs the open and close hooks
 * only when typing starts or stops, not when it moves between fields.
 */
#include "engine/ui/TextInput.h"

#include "engine/ui/TextField.h"

namespace engine::ui {

TextInput* TextInput::getInstance()
{
    static TextInput instance;
    return &instance;
}

void TextInput::setKeyboardHooks(std::function<void()> open, std::function<void()> close)
{
    open_ = std::move(open);
    close_ = std::move(close);
}

void TextInput::insertText(const std::string& utf8)
{
    if (attached_) attached_->insertText(utf8);
}

void TextInput::deleteBackward()
{
    if (attached_) attached_->deleteBackward();
}

void TextInput::attach(TextField* field)
{
    if (!field || field == attached_) return;
    bool wasOpen = attached_ != nullptr;
    if (attached_) attached_->didDetach();
    attached_ = field;
    if (!wasOpen && open_) open_();
}

void TextInput::detach(TextField* field)
{
    if (!field || field != attached_) return;
    // Cleared before didDetach(), so code run from there already finds no attached field.
    attached_ = nullptr;
    field->didDetach();
    if (close_) close_();
}

} // namespace engine::ui
