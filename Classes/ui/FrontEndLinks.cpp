#include "ui/FrontEndLinks.h"

#include "engine/base/base.h"
#include "state/StageData.h"
#include "ui/GameStartLayer.h"

// Each opener below whose dialog is still to come logs that here; wiring the dialog in replaces its body.
namespace FrontEndLinks {

namespace {
DialogLayer* missing(const char* dialog)
{
    engine::log("FrontEndLinks: no %s yet", dialog);
    return nullptr;
}
} // namespace

DialogLayer* openSettingDialog(int) { return missing("SettingDialog"); }
DialogLayer* openRedeemCodeDialog() { return missing("CDuiHuan"); }
DialogLayer* openHelpDialog() { return missing("HelpDialog"); }
DialogLayer* openAboutDialog(bool telecomChannel) { return missing(telecomChannel ? "AboutDialog" : "AboutDialogDX"); }
DialogLayer* openStageStart(StageData& stage)
{
    GameStartLayer* dialog = GameStartLayer::create(stage);
    if (dialog) dialog->show(stage);
    return dialog;
}

DialogLayer* openVipDialog() { return missing("VipDialog"); }
DialogLayer* openTurnTable(int) { return missing("TurnTable"); }
DialogLayer* openPetDialog() { return missing("PetDialog"); }
DialogLayer* openGiftDialog() { return missing("GiftDialog"); }
DialogLayer* openNewbieGiftDialog() { return missing("NewbieGiftDialog"); }
DialogLayer* openQianghuaUpdate(StageData*) { return missing("CQianghuaUpdate"); }
DialogLayer* openShopMall() { return missing("ShopMall"); }

} // namespace FrontEndLinks
