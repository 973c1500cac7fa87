/*
 * Shows a message in the common dialog with both buttons hidden and untouchable.
 * CommonDialog::init has to succeed before the buttons are used.
 */
#include "ui/WaitingDialog.h"

WaitingDialog* WaitingDialog::create(const std::string& text)
{
    auto* dialog = new WaitingDialog();
    return engine::autoreleasedIfInit(dialog, dialog->init(text));
}

bool WaitingDialog::init(const std::string& text)
{
    if (!CommonDialog::init()) return false;
    closeButton_->setVisible(false);
    closeButton_->setTouchEnabled(false);
    okButton_->setTouchEnabled(false);
    okButton_->setVisible(false);
    showMessage(text);
    return true;
}
