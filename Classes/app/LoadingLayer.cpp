#include "app/LoadingLayer.h"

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
    return true;
}
