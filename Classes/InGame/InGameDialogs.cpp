#include "InGame/InGameDialogs.h"

#include "InGame/LevelData.h"
#include "engine/base/base.h"
#include "state/GameSettings.h"
#include "ui/DialogLayer.h"
#include "ui/GameFailure.h"
#include "ui/GameFailureDrop.h"
#include "ui/GameResult.h"
#include "ui/ScreenLinks.h"
#include "ui/dialogs/SettingDialog.h"

// Each opener below whose dialog is still to come logs that here; wiring the dialog in replaces its body.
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
    // Without the gift the result follows at once, as it does once the gift is dismissed.
    engine::log("InGameDialogs: no win gift yet (WinGift kind %d, stage %d:%d)", kind, map + 1, stage + 1);
    if (dismissed) dismissed(std::string());
    return nullptr;
}

DialogLayer* showResult(const LevelData& level, const WinReport& report)
{
    GameResult* dialog = GameResult::create(level, report.giftText);
    if (dialog) dialog->show(report.stars, 0, report.score, level, report.cards);
    return dialog;
}

DialogLayer* showFailure(const LevelData& level, const LossReport& report, std::function<void()> resume)
{
    GameFailure* dialog = report.moving ? GameFailureDrop::create(level, report.failures)
                                        : GameFailure::create(level, report.failures);
    if (!dialog) return nullptr;
    dialog->setContinueCallback(std::move(resume));
    dialog->setLog(report.characterKind, report.score, level.missionIndex, level.stageIndex, report.failures,
                   GameSettings::getInstance()->getDiamondsCount());
    dialog->show();
    return dialog;
}

void showWorldMap() { ScreenLinks::showWorldMap(nullptr); }

} // namespace InGameDialogs
