/*
 * Prices the diamond cards, adds a card's diamonds to the player's balance when it is tapped, and
 * shows the new balance. init looks up the widgets and wires each card to onPay, which credits
 * GameSettings, reports to PurchaseUtil and then calls showCount. The label is read back from
 * GameSettings each time, so the credit has to come before the refresh.
 */
#include "ui/dialogs/ShopMall.h"

#include <cstdio>
#include <string>

#include "engine/actions/actions.h"
#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "state/GameSettings.h"

namespace {
constexpr const char* kShelf = "Image_29/Image_30/";
} // namespace

ShopMall* ShopMall::create() { return make<ShopMall>(); }

bool ShopMall::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* best = widget<engine::ui::Text>("HotLabel");
    count_ = widget<engine::ui::Text>(std::string(kShelf) + "Label_256");
    if (!close || !title || !best || !count_) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString("mall_title"));
    best->setString(texts->getLocalizedString("mall_best"));
    for (size_t pack = 0; pack < PACKS.size(); ++pack) {
        const std::string card = kShelf + ("Button_145_" + std::to_string(pack));
        auto* button = widget<engine::ui::Button>(card);
        auto* price = widget<engine::ui::Text>(card + "/PriceLabel_" + std::to_string(pack));
        if (!button || !price) return false;
        char shown[32];
        // The localized text is itself the format, so in every language it must take exactly one
        // int; a result longer than 31 characters is cut.
        std::snprintf(shown, sizeof shown, texts->getLocalizedCStr("mall_price"), PRICES[pack]);
        price->setString(shown);
        onTapped(button, [this, pack] { onPay(static_cast<int>(pack)); });
    }
    onTapped(close, [this] { dismiss(true); });
    showCount(false);
    return true;
}

bool ShopMall::onPay(int pack)
{
    // A tap while opening or closing, or the second tap of a double tap, buys nothing.
    if (pack < 0 || pack >= static_cast<int>(PACKS.size()) || getState() != state_shown || paying_) return false;
    paying_ = true;
    GameSettings::getInstance()->addDiamonds(PACKS[pack], true);
    PurchaseUtil::getInstance()->setBuyLogParam(1, PACKS[pack], 0);
    showCount(true);
    // The 0.4 second pause outlasts the count's 0.3 second pop, so the label is at rest before
    // another tap counts.
    runAction(engine::Sequence::create(engine::DelayTime::create(PAY_PAUSE),
                                       engine::CallFunc::create([this] { paying_ = false; })));
    return true;
}

void ShopMall::showCount(bool pop)
{
    count_->setString(std::to_string(GameSettings::getInstance()->getDiamondsCount()));
    if (!pop) return;
    // Ends an earlier pop first, so two actions never scale the label at once.
    count_->stopAllActions();
    count_->setScale(1.35f);
    count_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}
