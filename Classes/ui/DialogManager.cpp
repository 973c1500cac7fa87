#include "ui/DialogManager.h"

#include <algorithm>

#include "engine/core/core.h"
#include "ui/DialogLayer.h"

namespace {
const char* const kSceneCheckKey = "DialogManager";
} // namespace

DialogManager* DialogManager::getInstance()
{
    static DialogManager* instance = new DialogManager();
    return instance;
}

DialogManager::DialogManager()
    : scene_(engine::Director::getInstance()->getRunningScene()),
      shade_(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128)))
{
    scheduleSceneCheck();
}

void DialogManager::scheduleSceneCheck()
{
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(kSceneCheckKey, this)) return;
    scheduler->schedule([this](float) { checkScene(); }, this, 0, false, kSceneCheckKey);
}

bool DialogManager::isRunningDialog(const DialogLayer* dialog) const
{
    return std::find(running_.begin(), running_.end(), dialog) != running_.end();
}

void DialogManager::showDialog(DialogLayer* dialog)
{
    // a director reset (tests, shutdown) drops every timer: arm the check again, and catch up on a scene change
    // it has not seen yet so the new dialog joins the others where they will be
    scheduleSceneCheck();
    checkScene();
    ++zCounter_;
    if (scene_) {
        if (running_.empty()) scene_->addChild(shade_.get(), SHADE_Z_ORDER);
        scene_->addChild(dialog, zCounter_);
        dialog->setDialogScene(scene_.get());
    } else {
        shade_->setLocalZOrder(SHADE_Z_ORDER);
        dialog->setLocalZOrder(zCounter_);
    }
    dialog->retain();
    running_.push_back(dialog);
}

void DialogManager::dismissDialog(DialogLayer* dialog)
{
    auto it = std::find(running_.begin(), running_.end(), dialog);
    if (it == running_.end()) return;
    // off the list first, so the removal below cleans the dialog up for real
    running_.erase(it);
    dialog->removeFromParent();
    dialog->setDialogScene(nullptr);
    if (running_.empty()) shade_->removeFromParent();
    dialog->release();
}

void DialogManager::moveTo(engine::Node* node, engine::Scene* scene)
{
    node->retain();
    node->removeFromParentAndCleanup(false);
    scene->addChild(node, node->getLocalZOrder());
    node->release();
}

void DialogManager::checkScene()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == scene_.get()) return;
    if (running) {
        for (size_t i = 0; i < running_.size();) {
            DialogLayer* dialog = running_[i];
            bool alreadyThere = dialog->getDialogScene() == running;
            if (dialog->handleSceneChanged(running)) {
                i = 0; // it left the list: walk it again from the start
                continue;
            }
            if (!alreadyThere) moveTo(dialog, running);
            ++i;
        }
    }
    scene_ = running;
    if (running && !running_.empty()) moveTo(shade_.get(), running);
}
