/*
 * Loads a dialog's layout, starts its animations and turns its widgets into buttons. The opening
 * animation leads into the idle one through a callback, and dismissing the dialog releases the
 * file's actions.
 */
#include "ui/LayoutDialog.h"

#include "services/ActionManagerExx.h"
#include "services/SoundManager.h"

namespace {
constexpr float kOpeningUnitTime = 0.05f;
constexpr int kClickSound = 54;
} // namespace

bool LayoutDialog::init()
{
    if (!DialogLayer::init()) return false;
    // The callback holds its own copy of the name, so it needs nothing from the dialog when it
    // runs.
    std::string file = file_;
    onDimissed([file] { ActionManagerExx::releaseActionsByJsonName(file); });
    return true;
}

engine::Node* LayoutDialog::dialogContentNode()
{
    root_ = engine::ui::LayoutReader::widgetFromJsonFile(file_);
    if (!root_) return nullptr;
    std::string file = file_;
    std::function<void()> idle;
    // Left empty when idles_ is false, so nothing follows the opening.
    if (idles_) idle = [file] { engine::ui::ActionManagerEx::getInstance()->playActionByName(file, "daiji"); };
    engine::ui::ActionManagerEx::getInstance()->playActionByName(file_, opening_, kOpeningUnitTime, idle);
    return root_;
}

void LayoutDialog::onTapped(engine::ui::Widget* widget, std::function<void()> callback)
{
    // Builds on onTouchEnded(), so the click sounds even when the callback is empty.
    onTouchEnded(widget, [callback] {
        SoundManager::getInstance()->playEffect(kClickSound);
        if (callback) callback();
    });
}

void LayoutDialog::onTouchEnded(engine::ui::Widget* widget, std::function<void()> callback)
{
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([callback](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && callback) callback();
    });
}
