#include "ui/dialogs/BuyPowerDialog.h"

#include "services/LanguageUtil.h"

namespace {
constexpr int kOffer = 4;
}

BuyPowerDialog* BuyPowerDialog::create(ResultCallback resultCallback)
{
    return make<BuyPowerDialog>(std::move(resultCallback));
}

bool BuyPowerDialog::init()
{
    if (!ShopDialog::init()) return false;
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    auto* buy = widget<engine::ui::Button>("Image_29/Panel_58/Button_59");
    auto* glow = widget<engine::ui::ImageView>("Image_29/Image_27/Image_18");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* desc = widget<engine::ui::Text>("Image_29/DescLabel");
    if (!close || !buy || !glow || !title || !desc) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString("shop_pet_energy_title"));
    desc->setString(texts->getLocalizedString("shop_pet_energy_desc"));
    buy->setTitleText(texts->getLocalizedString("shop_buy"));
    buy->setTitleFontSize(30);
    spinForever(glow);
    onTapped(close, [this] { this->close(); });
    onTapped(buy, [this] { this->buy(); });
    return true;
}

void BuyPowerDialog::close()
{
    settle([this] {
        if (result_) result_(false);
    });
}

void BuyPowerDialog::buy()
{
    purchase(PRICE, kOffer, [this] {
        if (result_) result_(true);
    }, true);
}
