/*
 * Runs the frame loop: a step advances the scheduler, swaps in a waiting scene, draws the running
 * one and drains the autorelease pool, in that order. A scene change waits in nextScene_ with its
 * own reference, which switchToNextScene hands on to runningScene_. Actions have no clock of their
 * own; they advance as one of the scheduler's updates.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes released at exit still reach the managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher())
{
    scheduleActionManager();
}

void Director::scheduleActionManager()
{
    scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::PRIORITY_SYSTEM,
                               [this](float dt) { actionManager_->update(dt); });
}

void Director::setOpenGLView(View* view) { view_.reset(view); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(640, 1138); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene)
{
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    nextScene_->retain();
    switchToNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    // Retained before the earlier pending scene is released, so passing the same scene twice
    // cannot free it.
    scene->retain();
    safeRelease(nextScene_);
    nextScene_ = scene;
}

void Director::switchToNextScene()
{
    Scene* old = runningScene_;
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    // getRunningScene() already returns the new scene while the old one's onExit runs.
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::step(float dt)
{
    scheduler_->update(dt);
    // Swapped once the updates have returned, so a callback that asks for a replacement does not
    // lose its own scene while it still runs.
    if (nextScene_) switchToNextScene();
    if (renderer_ && runningScene_) {
        renderer_->beginFrame();
        runningScene_->visit(renderer_, AffineTransform::IDENTITY);
        renderer_->endFrame();
    }
    AutoreleasePool::current().drain();
    ++frames_;
}

void Director::reset()
{
    safeRelease(nextScene_);
    nextScene_ = nullptr;
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // Clearing the scheduler takes the action manager's update with it, so it is registered again.
    scheduleActionManager();
    AutoreleasePool::current().drain();
    ending_ = false;
    frames_ = 0;
}

} // namespace engine
