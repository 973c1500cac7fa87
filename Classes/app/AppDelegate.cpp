/*
 * Runs the launch steps in order: a view is made sure of first, because the design size is worked
 * out from its frame, and the loading screen comes last, once the scale, frame rate, random seed
 * and startup state are set.
 */
#include "app/AppDelegate.h"

#include <cstdlib>

#include "app/DesignResolution.h"
#include "app/LoadingLayer.h"
#include "app/ScreenSwitch.h"
#include "app/StartupState.h"
#include "engine/textures/textures.h"

AppDelegate::AppDelegate(const engine::Size& frameSize, long seed) : frameSize_(frameSize), seed_(seed) {}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    // A view that already exists is kept, and frameSize_ then goes unused.
    if (!director->getOpenGLView()) director->setOpenGLView(new engine::View("Lumifrax", frameSize_));
    engine::View* view = director->getOpenGLView();

    // Compressed textures: KTX containers with ETC data, also packed in a zip archive.
    engine::Image::setKtxEnabled(true);

    engine::Size design = DesignResolution::forFrame(view->getFrameSize());
    engine::log("Design resolution size : (%.2f, %.2f)", design.width, design.height);
    view->setDesignResolutionSize(design);

    engine::FileUtils::getInstance()->setSearchPaths({"images"});

    director->setContentScaleFactor(DesignResolution::contentScale());
    engine::log("Using normal resource");

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 24);

    srand48(seed_);

    StartupState::apply();

    ScreenSwitch::show(LoadingLayer::create());
    return true;
}
