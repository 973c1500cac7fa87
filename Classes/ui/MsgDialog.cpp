/*
 * Reduces the common dialog to a message that only its close button answers, with the OK button
 * hidden and disabled.
 */
#include "ui/MsgDialog.h"

namespace {
constexpr float kExtraMessageHeight = 40;
} // namespace

MsgDialog* MsgDialog::create(const std::string& text)
{
    auto* dialog = new MsgDialog();
    return engine::autoreleasedIfInit(dialog, dialog->init(text));
}

bool MsgDialog::init(const std::string& text)
{
    if (!CommonDialog::init()) return false;
    onTapped(closeButton_, [this] { dismiss(true); });
    okButton_->setTouchEnabled(false);
    okButton_->setVisible(false);
    engine::Size area = msgLabel_->getContentSize();
    // Enlarged before the text is set: an area 200 high becomes 240.
    msgLabel_->setTextAreaSize(engine::Size(area.width, area.height + kExtraMessageHeight));
    showMessage(text);
    return true;
}

void showMsgDialog(const std::string& text)
{
    if (MsgDialog* dialog = MsgDialog::create(text)) dialog->show(false);
}
