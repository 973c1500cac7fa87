#include "InGame/InGameDialogs.h"

#include "InGame/LevelData.h"
#include "engine/base/base.h"
#include "ui/DialogLayer.h"
#include "ui/ScreenLinks.h"

// Each opener below whose dialog is still to come logs that here; wiring the dialog in replaces its body.
namespace InGameDialogs {

DialogLayer* showPauseMenu(GameBase*, std::function<void()>)
{
    engine::log("InGameDialogs: no pause menu yet (SettingDialog)");
    return nullptr;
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
    engine::log("InGameDialogs: no result dialog yet (GameResult stage %d:%d, %d stars, score %d)",
                level.missionIndex + 1, level.stageIndex + 1, report.stars, report.score);
    return nullptr;
}

DialogLayer* showFailure(const LevelData& level, const LossReport& report, std::function<void()>)
{
    engine::log("InGameDialogs: no failure dialog yet (%s stage %d:%d, loss %d)",
                report.moving ? "GameFailureDrop" : "GameFailure", level.missionIndex + 1, level.stageIndex + 1,
                report.failures);
    return nullptr;
}

void showWorldMap() { ScreenLinks::showWorldMap(nullptr); }

} // namespace InGameDialogs
