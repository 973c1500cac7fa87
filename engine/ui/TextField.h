#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

/// A one-line text entry: a tap attaches it to the typing (TextInput), typed text appends, the delete key removes
/// the last character; shows its placeholder while empty.
class TextField : public Widget {
public:
    /// What the field reports.
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    /// Called with the field and the event.
    using EventCallback = std::function<void(Ref*, EventType)>;

    /// An empty field.
    static TextField* create();
    /// An empty field with a placeholder, a font name and a size.
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    TextField() = default;
    ~TextField() override;
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    /// The text (cut to the maximum length when one is set).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The grey hint shown while the text is empty.
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color3B& color);
    void setTextColor(const Color3B& color);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// A limit in characters; 0 for none.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    /// Shows the text as a row of the mask character.
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }

    /// Takes the typing (opens the keyboard).
    void attachWithIME();
    /// Gives the typing back (closes the keyboard).
    void detachWithIME();
    /// Whether it takes the typing.
    bool isAttachedWithIME() const { return attached_; }
    /// Appends typed text (UTF-8); a line break ends the typing instead.
    void insertText(const std::string& utf8);
    /// Removes the last character.
    void deleteBackward();

    /// The event listener; empty for none.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    /// The label that shows the text.
    Label* getVirtualRenderer() const { return label_; }

    void onExit() override;

protected:
    void onTouchEnded(Touch* touch, Event* event) override;
    void onSizeChanged() override;

private:
    friend class TextInput;
    // The typing went elsewhere (TextInput tells).
    void didDetach();
    void refresh();
    void notify(EventType type);

    Label* label_ = nullptr;
    std::string text_, placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color3B textColor_ = Color3B::WHITE, placeholderColor_ = Color3B::GRAY;
    int maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    bool sizedByText_ = true, fitting_ = false;
    EventCallback eventCallback_;
};

} // namespace engine::ui
