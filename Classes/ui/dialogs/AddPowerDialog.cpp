/*
 * Sells the power missing up to the cap. init shows the present power, the cap and the cost, and a
 * tap on OK goes through ShopDialog's purchase, which is given the price, an offer number and the
 * work to do once paid. Price and refill both come from missingPower.
 */
#include "ui/dialogs/AddPowerDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "services/LanguageUtil.h"
#include "state/PowerManager.h"
#include "ui/MsgDialog.h"

namespace {
constexpr int kOffer = 1;
}

AddPowerDialog* AddPowerDialog::create(bool lowPowerNote) { return make<AddPowerDialog>(lowPowerNote); }

int AddPowerDialog::missingPower()
{
    PowerManager* power = PowerManager::getInstance();
    // With a cap of 30 and 22 left this gives 8, which costs 80 diamonds; power above the cap
    // gives 0 rather than a negative price.
    return std::max(0, power->powerMax() - power->power());
}

bool AddPowerDialog::init()
{
    if (!ShopDialog::init()) return false;
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/CloseButton");
    auto* ok = widget<engine::ui::Button>("Image_29/Panel_58/OkButton");
    auto* icon = widget<engine::ui::ImageView>("Image_29/Panel_58/OkButton/Image_10");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    if (!close || !ok || !icon || !title) return false;
    title->setString(LanguageUtil::getInstance()->getLocalizedString("shop_power_title"));
    icon->loadTexture("ui/ui-hqhq.png");
    PowerManager* power = PowerManager::getInstance();
    showNumber("Image_29/Panel_43/Image_44/OldValLabel", power->power());
    showNumber("Image_29/Panel_43/Image_44/NewValLabel", power->powerMax());
    showNumber("Image_29/Panel_45/CostLabel", missingPower() * PRICE_PER_UNIT);
    if (lowNote_) floatingNote(LanguageUtil::getInstance()->getLocalizedString("shop_low_power"), 45);
    onTapped(close, [this] { settle(nullptr); });
    onTapped(ok, [this] { buy(); });
    return true;
}

void AddPowerDialog::showNumber(const char* path, int value)
{
    auto* text = widget<engine::ui::Text>(path);
    if (!text) return;
    // The layout's label stays as an empty frame for the bitmap number centred in it. Each call
    // adds another number, so call this once per label.
    text->setString("");
    engine::Label* number = engine::Label::createWithBMFont("fonts/num_5.fnt", std::to_string(value));
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    number->setPosition(engine::Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));
    text->addChild(number);
}

void AddPowerDialog::buy()
{
    // Worked out afresh at the tap and captured by value, so the units added are the units paid
    // for even if power changes in between.
    int amount = missingPower();
    purchase(amount * PRICE_PER_UNIT, kOffer, [amount] {
        PowerManager::getInstance()->increasePower(amount);
        char message[128];
        // The text power_added must contain a single integer placeholder; anything beyond 127
        // bytes is cut off.
        std::snprintf(message, sizeof message, LanguageUtil::getInstance()->getLocalizedCStr("power_added"), amount);
        if (MsgDialog* note = MsgDialog::create(message)) note->show(true);
    }, false);
}
