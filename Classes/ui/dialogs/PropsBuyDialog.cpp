#include "ui/dialogs/PropsBuyDialog.h"

#include "engine/base/base.h"
#include "services/LanguageUtil.h"
#include "state/PropsManager.h"

namespace {
constexpr int kOffer = 4;
struct PropLook {
    const char* title;
    const char* picture;
    const char* name;
};
constexpr PropLook kLooks[3] = {{"ui/ui-pipeipp.png", "ui/zc-daoju-1.png", "props_rainbow"},
                                {"ui/ui-xiaomie.png", "ui/bubble_fire.png", "props_fireball"},
                                {"ui/ui-bcrwnq.png", "ui/zc-daoju-3.png", "props_tank"}};
} // namespace

PropsBuyDialog* PropsBuyDialog::create(int prop, ResultCallback resultCallback)
{
    if (prop < 0 || prop > 2) {
        engine::log("PropsBuyDialog: no prop %d", prop);
        return nullptr;
    }
    return make<PropsBuyDialog>(prop, std::move(resultCallback));
}

bool PropsBuyDialog::init()
{
    if (!ShopDialog::init()) return false;
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/Button_39");
    auto* buy = widget<engine::ui::Button>("Image_29/Panel_58/Button_59");
    auto* banner = widget<engine::ui::ImageView>("Image_29/Image_27/Image_14");
    auto* picture = widget<engine::ui::ImageView>("Image_29/Image_27/Image_15");
    auto* glow = widget<engine::ui::ImageView>("Image_29/Image_27/Image_18");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* desc = widget<engine::ui::Text>("Image_29/DescLabel");
    if (!close || !buy || !banner || !picture || !glow || !title || !desc) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    const PropLook& look = kLooks[prop_];
    banner->loadTexture(look.title);
    picture->loadTexture(look.picture);
    title->setString(texts->getLocalizedString(look.name));
    desc->setString(texts->getLocalizedString("shop_props_desc"));
    buy->setTitleText(texts->getLocalizedString("shop_buy"));
    buy->setTitleFontSize(30);
    spinForever(glow);
    onTapped(close, [this] { this->close(); });
    onTapped(buy, [this] { this->buy(); });
    return true;
}

void PropsBuyDialog::close()
{
    settle([this] {
        if (result_) result_(false);
    });
}

void PropsBuyDialog::buy()
{
    purchase(PRICE, kOffer, [this] {
        PropsManager::getInstance()->gainProps(prop_, PACK);
        if (result_) result_(true);
    }, true);
}
