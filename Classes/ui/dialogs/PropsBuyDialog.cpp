/*
 * Sells a pack of one prop on top of ShopDialog, which guards against double answers and handles
 * missing diamonds. prop_ selects both the look and the prop granted. Buying and closing both end
 * in settle(), so the result callback hears one answer at most.
 */
#include "ui/dialogs/PropsBuyDialog.h"

#include "engine/base/base.h"
#include "state/PropsManager.h"

namespace {
constexpr int kOffer = 4;
struct PropLook {
    const char* title;
    const char* picture;
    const char* name;
};
// Indexed by prop number, so the order has to match the numbers that gainProps() receives.
constexpr PropLook kLooks[3] = {{"ui/ui-pipeipp.png", "ui/zc-daoju-1.png", "props_rainbow"},
                                {"ui/ui-xiaomie.png", "ui/bubble_fire.png", "props_fireball"},
                                {"ui/ui-bcrwnq.png", "ui/zc-daoju-3.png", "props_tank"}};
} // namespace

PropsBuyDialog* PropsBuyDialog::create(int prop, ResultCallback resultCallback)
{
    // prop_ later indexes kLooks without another check, so other numbers are turned away here.
    if (prop < 0 || prop > 2) {
        engine::log("PropsBuyDialog: no prop %d", prop);
        return nullptr;
    }
    return make<PropsBuyDialog>(prop, std::move(resultCallback));
}

bool PropsBuyDialog::init()
{
    if (!ShopDialog::init()) return false;
    auto* banner = widget<engine::ui::ImageView>("Image_29/Image_27/Image_14");
    auto* picture = widget<engine::ui::ImageView>("Image_29/Image_27/Image_15");
    auto* count = widget<engine::ui::Text>("Image_29/Image_27/Image_14/BannerLabel");
    const PropLook& look = kLooks[prop_];
    if (!banner || !picture || !count || !setUpPack(look.name, "shop_props_desc", [this] { close(); }, [this] { buy(); }))
        return false;
    banner->loadTexture(look.title);
    picture->loadTexture(look.picture);
    count->setString("X" + std::to_string(PACK));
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
    // The grant runs after the price has been taken. With 30 diamonds the offer opens first, and
    // its success callback tries the purchase again.
    purchase(PRICE, kOffer, [this] {
        PropsManager::getInstance()->gainProps(prop_, PACK);
        if (result_) result_(true);
    }, true);
}
