#pragma once

#include <functional>
#include <string>

namespace engine::ui {

class TextField;

/// The one door for typed text: the platform shell feeds typed text and deletions here, and opens or closes its
/// keyboard (SDL text input on the desktop) when a text field attaches or detaches.
class TextInput {
public:
    /// The process-wide door.
    static TextInput* getInstance();

    /// What the shell does when typing starts and ends; empty for nothing.
    void setKeyboardHooks(std::function<void()> open, std::function<void()> close);

    /// Text typed by the player (UTF-8); goes to the attached field, or nowhere.
    void insertText(const std::string& utf8);
    /// The delete key; removes the attached field's last character.
    void deleteBackward();
    /// Whether a field takes the typing now (the shell then keeps Backspace for deleting, not for going back).
    bool isAttached() const { return attached_ != nullptr; }
    /// The field that takes the typing, or none.
    TextField* getAttachedField() const { return attached_; }

    /// Makes a field the one that takes typing (the previous one detaches).
    void attach(TextField* field);
    /// Stops a field from taking typing, if it does.
    void detach(TextField* field);

private:
    TextInput() = default;
    TextField* attached_ = nullptr;
    std::function<void()> open_, close_;
};

} // namespace engine::ui
