#include "app/LoadingLayer.h"

#include "state/StageManager.h"

namespace {
// Long enough for the first frame to show the picture, short enough that the second frame does the work.
constexpr float LOADING_DELAY = 0.05f;
} // namespace

LoadingLayer* LoadingLayer::create() { return engine::createWithInit<LoadingLayer>(); }

bool LoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* picture = engine::Sprite::create("ui/loading/jiazaizhong0.png");
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(picture);
    scheduleOnce([](float) { StageManager::getInstance()->init(); }, LOADING_DELAY, "LoadingLayer::load");
    return true;
}
