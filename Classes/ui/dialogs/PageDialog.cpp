/*
 * Builds a page whose texts come from pairs of widget name and language key. init() fails when the
 * close button or a named text widget is missing from the layout, and the button runs the same
 * handler as the back key.
 */
#include "ui/dialogs/PageDialog.h"

#include "services/LanguageUtil.h"

PageDialog::PageDialog(std::string file, std::vector<std::pair<std::string, std::string>> texts)
    : LayoutDialog(std::move(file), "dakai", false), texts_(std::move(texts))
{
}

bool PageDialog::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    auto* close = widget<engine::ui::Widget>("Panel_1/Image_3/Button_5");
    if (!close) return false;
    for (const auto& [name, key] : texts_) {
        auto* text = widget<engine::ui::Text>(name);
        if (!text) return false;
        text->setString(LanguageUtil::getInstance()->getLocalizedString(key));
    }
    // No click sound on this page's button.
    onTouchEnded(close, [this] { backKeyPressed(); });
    return true;
}
