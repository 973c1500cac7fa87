/*
 * Looks up the shared widgets once in init and styles the message label on each showMessage call.
 * That call uses the label unchecked, so init must have succeeded first.
 */
#include "ui/CommonDialog.h"

namespace {
constexpr float kMessageFontSize = 24;
} // namespace

bool CommonDialog::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    closeButton_ = widget<engine::ui::Button>("CloseButton");
    okButton_ = widget<engine::ui::Button>("OkButton");
    msgLabel_ = widget<engine::ui::Text>("MsgLabel");
    return closeButton_ && okButton_ && msgLabel_;
}

void CommonDialog::showMessage(const std::string& text)
{
    msgLabel_->setFontSize(kMessageFontSize);
    msgLabel_->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    msgLabel_->setString(text);
}
