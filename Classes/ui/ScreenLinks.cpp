/*
 * Leads from dialogs to other screens. The map, home and level openers replace the scene through
 * ScreenSwitch, while the two shops are shown as dialogs and handed back, null if they could not
 * be made.
 */
#include "ui/ScreenLinks.h"

#include "InGame/InGameScene.h"
#include "InGame/LevelData.h"
#include "app/ScreenSwitch.h"
#include "engine/base/base.h"
#include "state/StageData.h"
#include "ui/FrontEndLinks.h"
#include "ui/HomeLayer.h"
#include "ui/MapsLayer.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/DiamondsDialog.h"

// Each opener below whose screen is still to come logs that here; wiring the screen in replaces its body.
namespace ScreenLinks {

void showWorldMap(StageData* openStage) { ScreenSwitch::show(MapsLayer::create(openStage, true, false)); }

void showHome() { ScreenSwitch::show(HomeLayer::create()); }

void showWorldMapWithPets()
{
    // Without a stage no start dialog is requested, so none competes with the pet dialog.
    showWorldMap(nullptr);
    FrontEndLinks::openPetDialog();
}

void startLevel(StageData& stage, Charactar* charactar)
{
    engine::Scene* scene = InGameScene::createScene(stage.toLevelData(), charactar);
    if (!scene) {
        // The current screen stays when the level cannot be built. Indices count from 0, so
        // mission 1, stage 4 is logged as 2:5.
        engine::log("ScreenLinks: stage %d:%d could not be built", stage.missionIndex + 1, stage.stageIndex + 1);
        return;
    }
    ScreenSwitch::show(scene);
}

DialogLayer* openAddPowerDialog(int kind)
{
    AddPowerDialog* dialog = AddPowerDialog::create(kind != 0);
    if (dialog) dialog->show(true);
    return dialog;
}

DialogLayer* openDiamondsDialog(int kind, int offer)
{
    DiamondsDialog* dialog = DiamondsDialog::create(kind != 0, offer);
    if (dialog) dialog->show(true);
    return dialog;
}

} // namespace ScreenLinks
