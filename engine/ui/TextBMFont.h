#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// A text widget in a bitmap font, as large as its text.
class TextBMFont : public Widget {
public:
    /// An empty text without a font.
    static TextBMFont* create();
    /// A text in a bitmap font.
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    TextBMFont() = default;
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);

    /// Switches the font (.fnt).
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const;
    /// The label that draws the text.
    Label* getVirtualRenderer() const { return label_; }

private:
    void fit();

    Label* label_ = nullptr;
    std::string fntFile_;
};

} // namespace engine::ui
