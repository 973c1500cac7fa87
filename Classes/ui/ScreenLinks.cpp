#include "ui/ScreenLinks.h"

#include "InGame/InGameScene.h"
#include "app/ScreenSwitch.h"
#include "engine/base/base.h"
#include "state/StageData.h"
#include "InGame/LevelData.h"
#include "ui/FrontEndLinks.h"
#include "ui/HomeLayer.h"
#include "ui/MapsLayer.h"

// Each opener below whose screen is still to come logs that here; wiring the screen in replaces its body.
namespace ScreenLinks {

void showWorldMap(StageData* openStage) { ScreenSwitch::show(MapsLayer::create(openStage, true, false)); }

void showHome() { ScreenSwitch::show(HomeLayer::create()); }

void showWorldMapWithPets()
{
    showWorldMap(nullptr);
    FrontEndLinks::openPetDialog();
}

void startLevel(StageData& stage, Charactar* charactar)
{
    engine::Scene* scene = InGameScene::createScene(stage.toLevelData(), charactar);
    if (!scene) {
        engine::log("ScreenLinks: stage %d:%d could not be built", stage.missionIndex + 1, stage.stageIndex + 1);
        return;
    }
    ScreenSwitch::show(scene);
}

DialogLayer* openAddPowerDialog(int kind)
{
    engine::log("ScreenLinks: no power dialog yet (AddPowerDialog %d)", kind);
    return nullptr;
}

DialogLayer* openDiamondsDialog(int kind, int offer)
{
    engine::log("ScreenLinks: no diamond dialog yet (DiamondsDialog %d, %d)", kind, offer);
    return nullptr;
}

} // namespace ScreenLinks
