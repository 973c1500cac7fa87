#include "ui/ScreenLinks.h"

#include "app/ScreenSwitch.h"
#include "engine/base/base.h"
#include "state/StageData.h"
#include "ui/GameStartLayer.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/DiamondsDialog.h"

// Each opener below whose screen is still to come logs that here; wiring the screen in replaces its body.
namespace ScreenLinks {

void showWorldMap(StageData* openStage)
{
    engine::log("ScreenLinks: no world map yet (MapsLayer)");
    ScreenSwitch::show(engine::Layer::create());
    // The map opens the stage's start dialog at once; without it the dialog opens on the empty screen.
    if (openStage) GameStartLayer::create(*openStage)->show(*openStage);
}

void showWorldMapWithPets()
{
    showWorldMap(nullptr);
    engine::log("ScreenLinks: no pet dialog yet (PetDialog)");
}

void startLevel(StageData& stage, Charactar*)
{
    engine::log("ScreenLinks: no in-game scene yet (InGameScene, stage %d:%d)", stage.missionIndex + 1,
                stage.stageIndex + 1);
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
