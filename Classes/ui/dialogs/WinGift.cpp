/*
 * Shows a gift after a win, grants it if it is taken, and leaves a message for whoever reads it
 * next. create admits only known kinds, the constructor fixes the diamond amount, and init draws
 * either the diamond pack or a row of the prop table. take and close both go through settle, so
 * whichever comes first decides the outcome and the other does nothing.
 */
#include "ui/dialogs/WinGift.h"

#include "InGame/LevelOutcome.h"
#include "engine/base/base.h"
#include "services/LanguageUtil.h"
#include "state/GameSettings.h"
#include "state/Props.h"
#include "state/PropsManager.h"
#include "ui/dialogs/DiamondsDialog.h"

namespace {
constexpr int kDiamondKind = 4;
// The diamond pack of kind 4 is the diamond offer's configuration for this number (240 unless configured).
constexpr int kDiamondOffer = 0;
constexpr const char* kDiamondPicture = "ui/UI-dzs.png";
// With no offer text under it, the diamonds' panel and its glow move down to the middle between the title and
// the button.
constexpr float kDiamondPanelDrop = 32;

// The amount means nothing in an empty slot; init hides such a slot and take skips it.
struct Slot {
    int prop;  // -1: an empty slot
    int amount;
};
struct Kind {
    const char* offer;    // the text key of the offer
    const char* message;  // the text key of the message once taken
    Slot slots[3];
};
// Kind n sits at index n - 1. Kind 4 has no row and must be handled before this table is read.
constexpr Kind kKinds[3] = {
    {"wingift_offer_1", "wingift_got_1", {{-1, 0}, {Props::props_rainbow, 1}, {-1, 0}}},
    {"wingift_offer_2", "wingift_got_2", {{Props::props_rainbow, 1}, {Props::props_tank, 1}, {-1, 0}}},
    {"wingift_offer_3", "wingift_got_3",
     {{Props::props_rainbow, 1}, {Props::props_fireball, 1}, {Props::props_tank, 2}}},
};
// Indexed by prop type, so a prop used in kKinds needs a picture at its own position here.
constexpr const char* kPropPictures[3] = {"ui/zc-daoju-1.png", "ui/zc-daoju-2.png", "ui/zc-daoju-3.png"};
// Picture and count label for each slot, in the order of Kind::slots; the widget names do not
// follow that order.
constexpr const char* kSlots[3][2] = {
    {"Image_28/Image_30_0", "Image_28/Label_31_0"}, {"Image_28/Image_30_1", "Image_28/Label_31_1"},
    {"Image_28/Image_30", "Image_28/Label_31"}};
} // namespace

WinGift* WinGift::create(int type, int map, int stage)
{
    // This check keeps type_ - 1 inside kKinds for the free kinds, so init and take index it
    // without testing again.
    if (type < 1 || type > kDiamondKind) {
        engine::log("WinGift: no gift kind %d", type);
        return nullptr;
    }
    return make<WinGift>(type, map, stage);
}

// The diamonds are looked up once here, so the amount shown, granted and named in the message is
// the same.
WinGift::WinGift(int type, int map, int stage)
    : ShopDialog("ui/shengli_libao.json"), type_(type), map_(map), stage_(stage),
      diamonds_(DiamondsDialog::packFor(kDiamondOffer))
{
}

bool WinGift::init()
{
    if (!ShopDialog::init()) return false;
    auto* offer = widget<engine::ui::Text>("Image_29/Label_44");
    auto* ok = widget<engine::ui::Button>("Image_29/Panel_58/OkButton");
    auto* closer = widget<engine::ui::Button>("Image_29/Panel_35/CloseButton");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    engine::ui::ImageView* pictures[3] = {};
    engine::ui::Text* counts[3] = {};
    for (int i = 0; i < 3; ++i) {
        pictures[i] = widget<engine::ui::ImageView>(std::string("Image_29/") + kSlots[i][0]);
        counts[i] = widget<engine::ui::Text>(std::string("Image_29/") + kSlots[i][1]);
        if (!pictures[i] || !counts[i]) return false;
    }
    if (!offer || !ok || !closer || !title) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString("wingift_title"));
    ok->setTitleText(texts->getLocalizedString("wingift_take"));
    ok->setTitleFontSize(30);
    if (type_ == kDiamondKind) {
        // Only the diamond kind moves these two, so their absence fails that kind alone.
        auto* panel = widget<engine::ui::Widget>("Image_29/Image_28");
        auto* glow = widget<engine::ui::Widget>("Image_29/Glow");
        if (!panel || !glow) return false;
        for (engine::ui::Widget* moved : {panel, glow}) moved->setPositionY(moved->getPositionY() - kDiamondPanelDrop);
        offer->setVisible(false);
        pictures[0]->setVisible(false);
        counts[0]->setVisible(false);
        pictures[2]->setVisible(false);
        counts[2]->setVisible(false);
        // The pack borrows slot 1, the only one left visible.
        pictures[1]->loadTexture(kDiamondPicture);
        counts[1]->setString("X" + std::to_string(diamonds_));
    } else {
        const Kind& kind = kKinds[type_ - 1];
        offer->setString(texts->getLocalizedString(kind.offer));
        for (int i = 0; i < 3; ++i) {
            const Slot& slot = kind.slots[i];
            pictures[i]->setVisible(slot.prop >= 0);
            counts[i]->setVisible(slot.prop >= 0);
            // Must come before the picture lookup, where a prop of -1 would index outside the
            // array.
            if (slot.prop < 0) continue;
            pictures[i]->loadTexture(kPropPictures[slot.prop]);
            counts[i]->setString("X" + std::to_string(slot.amount));
        }
    }
    onTapped(ok, [this] { take(); });
    onTapped(closer, [this] { close(); });
    return true;
}

void WinGift::take()
{
    settle([this] {
        LanguageUtil* texts = LanguageUtil::getInstance();
        // Returns before the flag is touched, so a diamond pack leaves no mark on the stage and
        // can be offered again.
        if (type_ == kDiamondKind) {
            GameSettings::getInstance()->addDiamonds(diamonds_, true);
            message_ = texts->getLocalizedString("wingift_got_diamonds", diamonds_);
            return;
        }
        // The flag first: a crash between the two writes loses the gift rather than granting it twice.
        if (const char* flag = LevelOutcome::winGiftFlag(map_, stage_))
            GameSettings::getInstance()->setBoolForKey(flag, true, true);
        const Kind& kind = kKinds[type_ - 1];
        // Kind 3, for example, grants one rainbow, one fireball and two tanks, matching the counts
        // init showed.
        for (const Slot& slot : kind.slots)
            if (slot.prop >= 0) PropsManager::getInstance()->gainProps(slot.prop, slot.amount);
        message_ = texts->getLocalizedString(kind.message);
    });
}

// Because the clearing runs inside settle, a back key pressed after the gift was taken does not
// wipe the message.
void WinGift::close()
{
    settle([this] { message_.clear(); });
}
