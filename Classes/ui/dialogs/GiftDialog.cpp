/*
 * Shows a gift pack and reports, once it is dismissed, whether it was taken. The kind picks the
 * layout, the title and the description, and a kind other than 0 or 1 yields no dialog. The take
 * button leads to take(), which hands the grant to settle(); the grant sets the flag that the
 * closing callback reads.
 */
#include "ui/dialogs/GiftDialog.h"

#include "engine/base/base.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "state/Props.h"
#include "state/PropsManager.h"

namespace {
constexpr int kBigPack = 1;
} // namespace

GiftDialog* GiftDialog::create(int kind, bool lowPowerNote, ResultCallback closed)
{
    if (kind != 0 && kind != kBigPack) {
        engine::log("GiftDialog: no gift kind %d", kind);
        return nullptr;
    }
    return make<GiftDialog>(kind, lowPowerNote, std::move(closed));
}

GiftDialog::GiftDialog(int kind, bool lowPowerNote, ResultCallback closed)
    : ShopDialog(kind == kBigPack ? "ui/gift_tuhao.json" : "ui/gift1.json"), kind_(kind), lowNote_(lowPowerNote),
      closed_(std::move(closed))
{
}

bool GiftDialog::init()
{
    if (!ShopDialog::init()) return false;
    const bool big = kind_ == kBigPack;
    if (!setUpPack(big ? "gift_title" : "gift1_title", big ? "gift_desc" : "gift1_desc", [this] { close(); },
                   [this] { take(); }))
        return false;
    auto* buy = widget<engine::ui::Button>("Image_29/Panel_58/Button_59");
    if (!buy) return false;
    buy->setTitleText(LanguageUtil::getInstance()->getLocalizedString("gift_take"));
    // Only the big pack is for taking.
    if (!big) buy->setVisible(false);
    if (lowNote_) floatingNote(LanguageUtil::getInstance()->getLocalizedString("shop_low_power"), 30);
    // bought_ is read at dismissal rather than here, so a take in between is reported as true and
    // a plain close as false.
    onDimissed([this] {
        if (closed_) closed_(bought_);
    });
    return true;
}

void GiftDialog::take()
{
    // take() is public, so hiding the button is not enough to keep kind 0 from granting.
    if (kind_ != kBigPack) return;
    settle([this] {
        GameSettings::getInstance()->addDiamonds(DIAMONDS, true);
        PropsManager* props = PropsManager::getInstance();
        for (int type : {Props::props_rainbow, Props::props_fireball, Props::props_tank}) props->gainProps(type, PROPS_EACH);
        bought_ = true;
    });
}
