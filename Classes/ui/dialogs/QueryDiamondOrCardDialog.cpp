/*
 * Puts a price to the player and passes the answer to one of two callbacks; the dialog itself
 * spends nothing. OK runs its callback and then dismisses, while close, cancel and the back key
 * share backKeyPressed(). The veil helper is static, so other dialogs can use it too.
 */
#include "ui/dialogs/QueryDiamondOrCardDialog.h"

#include "engine/core/core.h"

namespace {
constexpr float kDescSize = 30;
constexpr float kPriceSize = 35;
} // namespace

QueryDiamondOrCardDialog* QueryDiamondOrCardDialog::create(const std::string& description, Callback onOk,
                                                           Callback onCancel, const std::string& priceText)
{
    return make<QueryDiamondOrCardDialog>(description, std::move(onOk), std::move(onCancel), priceText);
}

bool QueryDiamondOrCardDialog::init()
{
    setDismissOnClickOutbounds(false, true);
    if (!LayoutDialog::init()) return false;
    auto* desc = widget<engine::ui::Text>("Panel_1/DescLabel");
    auto* price = widget<engine::ui::Text>("Panel_1/PriceLabel");
    auto* ok = widget<engine::ui::Button>("OkButton");
    auto* close = widget<engine::ui::Button>("CloseButton");
    auto* cancel = widget<engine::ui::Button>("CancelButton");
    // All widgets are checked before any is used; a layout lacking one makes init() fail.
    if (!desc || !price || !ok || !close || !cancel) return false;
    addBackShade(this);
    desc->setFontSize(kDescSize);
    desc->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    desc->setString(description_);
    price->setFontSize(kPriceSize);
    price->setString(priceText_);
    onTapped(ok, [this, ok] {
        // One answer only: a second tap during the closing buys nothing more.
        ok->setTouchEnabled(false);
        if (onOk_) onOk_();
        dismiss(true);
    });
    onTapped(close, [this] { backKeyPressed(); });
    onTapped(cancel, [this] { backKeyPressed(); });
    return true;
}

// Does nothing once the closing has begun, so the cancel callback cannot follow an OK or run
// twice.
void QueryDiamondOrCardDialog::backKeyPressed()
{
    if (getState() == state_closing) return;
    if (onCancel_) onCancel_();
    dismiss(true);
}

// The veil covers the whole window, and its order of -1 draws it beneath children of order 0 and
// above. As a child it goes away with the dialog.
void QueryDiamondOrCardDialog::addBackShade(DialogLayer* dialog)
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dialog->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 80), win.width, win.height), -1);
}
