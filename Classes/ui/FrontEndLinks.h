#pragma once

#include <functional>

class DialogLayer;
struct StageData;

/// The dialogs the home screen and the world map open (the shops of power and diamonds are in ScreenLinks), one
/// opener each, so the screens never name the dialogs themselves.
namespace FrontEndLinks {

/// The settings dialog in a mode (0 home, 1 map), opened.
DialogLayer* openSettingDialog(int mode);
/// The gift-code dialog, opened.
DialogLayer* openRedeemCodeDialog();
/// The help dialog, opened.
DialogLayer* openHelpDialog();
/// The about dialog: the telecom channel's one or the ordinary one, opened.
DialogLayer* openAboutDialog(bool telecomChannel);
/// The stage start dialog of a stage, opened.
DialogLayer* openStageStart(StageData& stage);
/// The VIP dialog, opened.
DialogLayer* openVipDialog();
/// The lottery wheel of a kind, opened.
DialogLayer* openTurnTable(int kind);
/// The pet dialog, opened.
DialogLayer* openPetDialog();
/// The gift dialog, opened.
DialogLayer* openGiftDialog();
/// The new-player gift, opened.
DialogLayer* openNewbieGiftDialog();
/// The launcher upgrade for a stage, opened.
DialogLayer* openQianghuaUpdate(StageData* stage);
/// The shop, opened.
DialogLayer* openShopMall();

} // namespace FrontEndLinks
