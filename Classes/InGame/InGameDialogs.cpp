/*
 * Opens the dialogs of a level, each opener building one, handing it its data and callbacks and
 * then showing it. A dialog that cannot be created yields null, and the caller's continuation is
 * then dropped, except for the win gift, whose continuation runs at once so that the flow to the
 * result does not stall.
 */
#include "InGame/InGameDialogs.h"

#include "InGame/LevelData.h"
#include "state/GameSettings.h"
#include "ui/DialogLayer.h"
#include "ui/GameFailure.h"
#include "ui/GameFailureDrop.h"
#include "ui/GameResult.h"
#include "ui/ScreenLinks.h"
#include "ui/dialogs/SettingDialog.h"
#include "ui/dialogs/WinGift.h"

namespace InGameDialogs {

DialogLayer* showPauseMenu(GameBase* field, std::function<void()> closed)
{
    SettingDialog* menu = SettingDialog::create(SettingDialog::mode_ingame);
    if (!menu) return nullptr;
    menu->setBaseMap(field);
    menu->setClosedCallback(std::move(closed));
    menu->show(false);
    return menu;
}

DialogLayer* showWinGift(int kind, int map, int stage, std::function<void(const std::string&)> dismissed)
{
    WinGift* gift = WinGift::create(kind, map, stage);
    if (!gift) {
        // Without the gift the result follows at once, as it does once the gift is dismissed.
        if (dismissed) dismissed(std::string());
        return nullptr;
    }
    // The dismissed callbacks run while the gift is still there to ask.
    gift->onDimissed([gift, dismissed] {
        // The callback holds a bare pointer because the gift stores the callback; a counted one
        // would make the gift keep itself alive.
        if (dismissed) dismissed(gift->getMessage());
    });
    gift->show(false);
    return gift;
}

DialogLayer* showResult(const LevelData& level, const WinReport& report)
{
    GameResult* dialog = GameResult::create(level, report.giftText);
    if (dialog) dialog->show(report.stars, 0, report.score, level, report.cards);
    return dialog;
}

DialogLayer* showFailure(const LevelData& level, const LossReport& report, std::function<void()> resume)
{
    // Both kinds are handled through the GameFailure pointer, so the continue callback and the log
    // data below apply to either.
    GameFailure* dialog = report.moving ? GameFailureDrop::create(level, report.failures)
                                        : GameFailure::create(level, report.failures);
    if (!dialog) return nullptr;
    // Callback and log data are set before show, so the dialog has them once it is visible.
    dialog->setContinueCallback(std::move(resume));
    dialog->setLog(report.characterKind, report.score, level.missionIndex, level.stageIndex, report.failures,
                   GameSettings::getInstance()->getDiamondsCount());
    dialog->show();
    return dialog;
}

void showWorldMap() { ScreenLinks::showWorldMap(nullptr); }

} // namespace InGameDialogs
