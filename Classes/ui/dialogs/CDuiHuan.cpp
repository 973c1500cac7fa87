/*
 * Reads a typed gift code and passes it on to PurchaseUtil. init refuses the dialog if a widget is
 * missing, which lets the button handlers use field_ unchecked. Both buttons put the keyboard away
 * and then dismiss the dialog, but only OK reads the field again and sends the code.
 */
#include "ui/dialogs/CDuiHuan.h"

#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"

namespace {
std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
} // namespace

bool CDuiHuan::init()
{
    if (!LayoutDialog::init()) return false;
    field_ = widget<engine::ui::TextField>("Image_29/TextField_26");
    auto* ok = widget<engine::ui::Widget>("Image_29/Panel_58/OkButton");
    auto* close = widget<engine::ui::Widget>("Image_29/Panel_35/CloseButton");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* hint = widget<engine::ui::Text>("Text_Hint");
    auto* okText = widget<engine::ui::Text>("Text_Ok");
    if (!field_ || !ok || !close || !title || !hint || !okText) return false;
    title->setString(text("redeem_title"));
    hint->setString(text("redeem_hint"));
    okText->setString(text("common_ok"));
    field_->setString("");
    field_->setPlaceHolder("");
    // From here code_ changes only on OK, so closing leaves whatever the field held at the start.
    code_ = field_->getString();
    // Neither button plays the click.
    onTouchEnded(ok, [this] {
        // Sent as typed, an empty code included: checking it is the shell's business.
        code_ = field_->getString();
        PurchaseUtil::getInstance()->sendCDKey(code_);
        closeKeyboard();
        dismiss(true);
    });
    onTouchEnded(close, [this] {
        closeKeyboard();
        dismiss(true);
    });
    return true;
}

void CDuiHuan::closeKeyboard()
{
    // Detaches only while the field has the keyboard, so a tap without any typing passes straight
    // through.
    if (field_->isAttachedWithIME()) field_->detachWithIME();
}
