#include "app/ScreenSwitch.h"

namespace ScreenSwitch {

void show(engine::Node* rootLayer) { show(engine::Scene::create(), rootLayer); }

void show(engine::Scene* scene, engine::Node* rootLayer)
{
    if (!rootLayer || !scene) {
        engine::log("ScreenSwitch: no root layer to show");
        return;
    }
    scene->addChild(rootLayer);
    show(scene);
}

void show(engine::Scene* scene)
{
    // One line per switch names the screen (its root layer's name), so a session reads as a road of screens.
    const std::string* name = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (!child->getName().empty()) {
            name = &child->getName();
            break;
        }
    engine::log("====screen %s", name ? name->c_str() : "(unnamed)");
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
}

} // namespace ScreenSwitch
