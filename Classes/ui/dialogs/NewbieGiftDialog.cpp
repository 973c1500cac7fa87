/*
 * Offers the new player's diamonds and grants them once. The close and take buttons both go
 * through settle(), with no grant for closing. The saved flag is tested inside the grant, so a
 * second dialog settles without adding diamonds.
 */
#include "ui/dialogs/NewbieGiftDialog.h"

#include "services/LanguageUtil.h"
#include "state/GameSettings.h"

namespace {
constexpr const char* kTakenKey = "KEY2010";
} // namespace

NewbieGiftDialog* NewbieGiftDialog::create() { return make<NewbieGiftDialog>(); }

bool NewbieGiftDialog::init()
{
    if (!ShopDialog::init() || !setUpPack("newbie_title", "newbie_desc", [this] { settle(nullptr); }, [this] { take(); }))
        return false;
    if (auto* buy = widget<engine::ui::Button>("Image_29/Panel_58/Button_59"))
        buy->setTitleText(LanguageUtil::getInstance()->getLocalizedString("gift_take"));
    return true;
}

void NewbieGiftDialog::take()
{
    settle([] {
        GameSettings* settings = GameSettings::getInstance();
        // Opened twice before the map dropped its button, the second one finds the gift gone.
        if (settings->getBoolForKey(kTakenKey)) return;
        // Marked before the diamonds are added, so the check above holds from here on.
        settings->setBoolForKey(kTakenKey, true, true);
        settings->addDiamonds(DIAMONDS, true);
    });
}
