/*
 * Creates each front-end dialog, shows it and hands it back as a plain DialogLayer pointer. Most
 * openers pass through one helper that copes with a failed creation, so callers get null and must
 * check for it before using the result. The stage start dialog needs its stage to open and shows
 * itself separately.
 */
#include "ui/FrontEndLinks.h"

#include "engine/base/base.h"
#include "state/StageData.h"
#include "ui/GameStartLayer.h"
#include "ui/TurnTable.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/AboutDialogDX.h"
#include "ui/dialogs/CDuiHuan.h"
#include "ui/dialogs/CQianghuaUpdate.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/ShopMall.h"
#include "ui/dialogs/VipDialog.h"

// One opener per dialog, so the screens never name the dialogs they open.
namespace FrontEndLinks {

namespace {
// A null dialog passes straight through, so a failed create reaches the caller as null instead of
// being shown.
DialogLayer* shown(DialogLayer* dialog, bool animated)
{
    if (dialog) dialog->show(animated);
    return dialog;
}
} // namespace

DialogLayer* openSettingDialog(int mode) { return shown(SettingDialog::create(mode), false); }
DialogLayer* openRedeemCodeDialog() { return shown(CDuiHuan::create(), true); }
DialogLayer* openHelpDialog() { return shown(HelpDialog::create(), false); }
DialogLayer* openAboutDialog(bool telecomChannel)
{
    // Both branches go through shown, which gives them the common DialogLayer pointer type the
    // conditional needs.
    return telecomChannel ? shown(AboutDialog::create(), false) : shown(AboutDialogDX::create(), false);
}
DialogLayer* openStageStart(StageData& stage)
{
    // Its show takes the stage, not an animation flag, so the null check of shown is repeated
    // here.
    GameStartLayer* dialog = GameStartLayer::create(stage);
    if (dialog) dialog->show(stage);
    return dialog;
}

DialogLayer* openVipDialog() { return shown(VipDialog::create(), false); }
// Kind 0 becomes false, and any other number, such as 1 or 2, becomes true.
DialogLayer* openTurnTable(int kind) { return shown(TurnTable::create(kind != 0), false); }
DialogLayer* openPetDialog() { return shown(PetDialog::create(), false); }
DialogLayer* openGiftDialog() { return shown(GiftDialog::create(1, false, nullptr), true); }
DialogLayer* openNewbieGiftDialog() { return shown(NewbieGiftDialog::create(), true); }
DialogLayer* openQianghuaUpdate(StageData*) { return shown(CQianghuaUpdate::create(), true); }
DialogLayer* openShopMall() { return shown(ShopMall::create(), false); }

} // namespace FrontEndLinks
