#pragma once

// The stage start and result dialogs over a running scene, with what the save file holds read back fresh.
#include <memory>
#include <vector>

#include "InGame/LevelData.h"
#include "dialogs/DialogTestSupport.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"
#include "state/StageData.h"
#include "ui/DialogManager.h"

namespace results_test {

class ResultsTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        loadUiContent();
    }
    /// A stage of the campaign by its map and its index on the map.
    static StageData stage(int map, int index, int type = StageData::type_classic)
    {
        StageData data;
        data.missionIndex = map;
        data.stageIndex = index;
        data.gameType = type;
        data.unlocked = true;
        return data;
    }
    static LevelData level(int map, int index)
    {
        LevelData data;
        data.missionIndex = map;
        data.stageIndex = index;
        return data;
    }
    /// The diamonds the save file holds, read by a new store.
    static int savedDiamonds()
    {
        JsonConfigMan store;
        engine::RefPtr<GameSettings> saved(new GameSettings(&store));
        saved->release();
        saved->init();
        return saved->getDiamondsCount();
    }
    static void setDiamonds(int n)
    {
        GameSettings* settings = GameSettings::getInstance();
        settings->addDiamonds(n - settings->getDiamondsCount(), true);
    }
};

} // namespace results_test
