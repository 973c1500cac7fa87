#include "app/ScreenSwitch.h"

namespace ScreenSwitch {

void show(engine::Node* rootLayer)
{
    if (!rootLayer) {
        engine::log("ScreenSwitch: no root layer to show");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(rootLayer);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
}

} // namespace ScreenSwitch
