#include "app/ScreenSwitch.h"

namespace ScreenSwitch {

void show(engine::Node* rootLayer) { show(engine::Scene::create(), rootLayer); }

void show(engine::Scene* scene, engine::Node* rootLayer)
{
    if (!rootLayer || !scene) {
        engine::log("ScreenSwitch: no root layer to show");
        return;
    }
    // One line per switch names the screen (the root layer's name), so a session reads as a road of screens.
    engine::log("====screen %s", rootLayer->getName().empty() ? "(unnamed)" : rootLayer->getName().c_str());
    scene->addChild(rootLayer);
    show(scene);
}

void show(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
}

} // namespace ScreenSwitch
