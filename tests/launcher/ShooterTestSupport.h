#pragma once

// A launcher on a started field, linked as the game view links it, with its states and sounds recorded.
#include <algorithm>
#include <vector>

#include "InGame/Shooter.h"
#include "field/FieldTestSupport.h"
#include "state/GameSettings.h"
#include "state/PropsManager.h"

namespace launchertest {

class ShooterTest : public fieldtest::FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        FieldStage::loadContent();
        GameSettings* settings = GameSettings::getInstance();
        for (const char* key : {"KEY1013", "KEY1023", "KEY1024"}) settings->setIntForKey(key, 0, false);
        for (const char* key : {"KEY2009", "KEY2015", "KEY2017", "KEY2026"}) settings->setBoolForKey(key, false, false);
        PropsManager* props = PropsManager::getInstance();
        for (int type = 0; type < 3; ++type) props->gainProps(type, -props->getOnePropsNumber(type));
    }

    /// Colour 0 everywhere on a black roof: every dealt colour is 0.
    static std::vector<GraphData> plainField()
    {
        std::vector<GraphData> bubbles = fieldtest::blackRoof();
        for (int c = 0; c < 11; ++c) bubbles.push_back({c, 1, 0, Bubble::bubble_normal});
        return bubbles;
    }

    /// Builds the field and a launcher with this many shots at the launcher levels given; not started.
    void makeShooter(int shots, int launcherLevel = 0, int aimLineLevel = 0,
                     const std::vector<GraphData>& bubbles = plainField())
    {
        GameSettings::getInstance()->setIntForKey("KEY1013", launcherLevel, false);
        GameSettings::getInstance()->setIntForKey("KEY1023", aimLineLevel, false);
        build(bubbles);
        shooter = Shooter::create();
        shooter->setField(field);
        shooter->setScoring(scoring);
        shooter->setPosition(field->getLaunchPoint());
        shooter->setQueue(shots);
        shooter->setStateChangedCallback([this](Shooter::shooter_state, Shooter::shooter_state now) {
            states.push_back(now);
        });
        shooter->setPropsInUseCallback([this](Props::PropsType type, bool inUse) { propsReports.push_back({type, inUse}); });
        shooter->setEffectObserver([this](int id) { shooterSounds.push_back(id); });
        stage.view->addChild(shooter, 3);
    }

    /// Starts the level at a stage of map 1 (no tutorial) and waits until the launcher is ready.
    void startAndWait(int stage = 3, int map = 1)
    {
        shooter->start(false, stage, map);
        stepUntilLoaded();
    }
    void stepUntilLoaded(int limit = 24 * 30)
    {
        for (int i = 0; i < limit && !(shooter->isReady() && field->isReady()); ++i) steps(1);
    }
    /// Fires straight up and waits for the next bubble and the field.
    void fireUp()
    {
        shooter->shootBubble(engine::Vec2(0, 1));
        for (int i = 0; i < 24 * 30 && shooter->getState() != Shooter::shooter_empty &&
                        !(shooter->isReady() && field->isReady());
             ++i)
            steps(1);
    }
    int soundCount(int id) const { return static_cast<int>(std::count(shooterSounds.begin(), shooterSounds.end(), id)); }

    Shooter* shooter = nullptr;
    std::vector<Shooter::shooter_state> states;
    std::vector<std::pair<Props::PropsType, bool>> propsReports;
    std::vector<int> shooterSounds;
};

} // namespace launchertest
