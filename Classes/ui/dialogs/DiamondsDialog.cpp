/*
 * Shows one pack of diamonds, picked by an offer number, and credits it on purchase. packFor turns
 * the offer into an amount, and packPicture turns the amount into a picture. buy leaves through
 * settle, whose callback credits the pack and then runs success_, where an interrupted purchase
 * can carry on.
 */
#include "ui/dialogs/DiamondsDialog.h"

#include <cstdio>
#include <iterator>

#include "services/LanguageUtil.h"
#include "services/PurchaseUtil.h"
#include "state/GameSettings.h"

namespace {
// Which pack each offer number shows: the short-of-diamonds places ask for small packs, the shop's tabs for the
// one they name. Offers not listed show the pack of 240.
constexpr int kOfferPacks[][2] = {{1, 120}, {2, 360}, {3, 600}, {4, 60}, {5, 20}, {6, 120}};
constexpr const char* kBoughtKey = "KEY2004";
} // namespace

DiamondsDialog* DiamondsDialog::create(bool lowDiamondNote, int offer)
{
    return make<DiamondsDialog>(lowDiamondNote, offer);
}

int DiamondsDialog::packFor(int offer)
{
    // Offer 4 gives 60, offers 1 and 6 both give 120, and an unlisted one such as 0 falls through
    // to 240.
    for (const auto& row : kOfferPacks)
        if (row[0] == offer) return row[1];
    return 240;
}

std::string DiamondsDialog::packPicture(int diamonds)
{
    static const char* const pictures[] = {"ui/SUI-20.png",  "ui/SUI-60.png",  "ui/SUI-120.png",
                                           "ui/SUI-240.png", "ui/SUI-360.png", "ui/SUI-600.png"};
    // Pictures are matched to PACKS by position, so both lists must keep the same order and
    // length. An unknown amount gets the picture of 240.
    for (size_t i = 0; i < std::size(PACKS); ++i)
        if (PACKS[i] == diamonds) return pictures[i];
    return pictures[3];
}

bool DiamondsDialog::init()
{
    if (!ShopDialog::init()) return false;
    auto* close = widget<engine::ui::Button>("Image_29/Panel_35/CloseButton");
    auto* ok = widget<engine::ui::Button>("Image_29/Panel_58/OkButton");
    auto* pack = widget<engine::ui::ImageView>("Image_29/Image_31");
    auto* glow = widget<engine::ui::ImageView>("Image_29/Image_37");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* amount = widget<engine::ui::Text>("Image_29/AmountLabel");
    if (!close || !ok || !pack || !glow || !title || !amount) return false;
    LanguageUtil* texts = LanguageUtil::getInstance();
    title->setString(texts->getLocalizedString("shop_diamonds_title"));
    char shown[64];
    // shop_diamonds_amount must hold a single integer placeholder; the result is cut at 63 bytes.
    std::snprintf(shown, sizeof shown, texts->getLocalizedCStr("shop_diamonds_amount"), diamonds_);
    amount->setString(shown);
    ok->setTitleText(texts->getLocalizedString("shop_buy"));
    ok->setTitleFontSize(30);
    pack->loadTexture(packPicture(diamonds_));
    spinForever(glow);
    if (lowNote_) floatingNote(texts->getLocalizedString("shop_low_diamonds"), 40);
    onTapped(close, [this] { settle(nullptr); });
    onTapped(ok, [this] { buy(); });
    return true;
}

void DiamondsDialog::buy()
{
    settle([this] {
        GameSettings* settings = GameSettings::getInstance();
        settings->setBoolForKey(kBoughtKey, true, true);
        // Credited before success_ runs, so whatever continues there already finds the new
        // diamonds in the balance.
        settings->addDiamonds(diamonds_, true);
        PurchaseUtil::getInstance()->setBuyLogParam(1, diamonds_, 0);
        if (success_) success_();
    });
}
