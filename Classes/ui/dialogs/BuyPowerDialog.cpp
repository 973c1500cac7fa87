/*
 * Sells the energy fill but adds no energy itself: the opener's callback has to do that when it
 * hears true. Closing reports false through settle, and an empty callback is skipped.
 */
#include "ui/dialogs/BuyPowerDialog.h"

namespace {
constexpr int kOffer = 4;
}

BuyPowerDialog* BuyPowerDialog::create(ResultCallback resultCallback)
{
    return make<BuyPowerDialog>(std::move(resultCallback));
}

bool BuyPowerDialog::init()
{
    return ShopDialog::init() && setUpPack("shop_pet_energy_title", "shop_pet_energy_desc", [this] { close(); },
                                           [this] { buy(); });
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
