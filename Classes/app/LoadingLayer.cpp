#include "app/LoadingLayer.h"

LoadingLayer* LoadingLayer::create() { return engine::createWithInit<LoadingLayer>(); }

bool LoadingLayer::init()
{
    return engine::Layer::init();
}
