/*
 * Puts up a picture, waits a moment, then does the start-up loading in one blocking run and
 * switches to the home screen. init only prepares the picture and the timer; load() holds all the
 * slow work.
 */
#include "app/LoadingLayer.h"

#include "app/ScreenSwitch.h"
#include "services/SoundManager.h"
#include "state/StageManager.h"
#include "ui/HomeLayer.h"
#include "ui/TutorialTipLayer.h"

namespace {
// Long enough for the first frames to show the picture before the loading work holds the thread.
constexpr float LOADING_DELAY = 0.1f;
} // namespace

LoadingLayer* LoadingLayer::create() { return engine::createWithInit<LoadingLayer>(); }

bool LoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("LoadingLayer");
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* picture = engine::Sprite::create("ui/loading/jiazaizhong0.png");
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The visible area need not start at (0, 0), so its origin is added to find the centre.
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(picture);
    scheduleOnce([this](float) { load(); }, LOADING_DELAY, "LoadingLayer::load");
    return true;
}

void LoadingLayer::load()
{
    StageManager::getInstance()->init();
    SoundManager::getInstance()->preload();
    TutorialTipLayer::loadContent();
    // Stands last: the home layer is made once the loading above is done, and the switch lets go
    // of this layer's scene.
    ScreenSwitch::show(HomeLayer::create());
}
