#pragma once

// Dialogs on a running scene: a plain test dialog, and a fixture that closes whatever a test left open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGame/BottomBar.h"
#include "InGame/TopBar.h"
#include "engine/ui/ui.h"
#include "support/SceneTest.h"
#include "ui/ControlFlags.h"
#include "ui/DialogLayer.h"
#include "ui/DialogManager.h"
#include "ui/TutorialTipLayer.h"

namespace dialog_test {

/// A dialog whose content is a 200 x 100 box in the middle of the screen.
class BoxDialog : public DialogLayer {
public:
    static BoxDialog* create() { return engine::createWithInit<BoxDialog>(); }
    bool init() override { return DialogLayer::init(); }
    engine::Node* dialogContentNode() override
    {
        engine::Node* box = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 200, 100);
        box->setIgnoreAnchorPointForPosition(false);
        return box;
    }
    /// The middle of the screen and a point well outside the box.
    static engine::Vec2 inside()
    {
        engine::Size win = engine::Director::getInstance()->getWinSize();
        return engine::Vec2(win.width / 2, win.height / 2);
    }
    static engine::Vec2 outside() { return inside() + engine::Vec2(0, 300); }
};

/// Dialogs over a running scene; every dialog still open is dismissed at the end, the flags cleared.
class DialogTest : public scene_test::SceneTest {
protected:
    void TearDown() override
    {
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        for (DialogLayer* dialog : open) DialogManager::getInstance()->dismissDialog(dialog);
        m_id_Control_backKey = false;
        m_b_Control_BackKey_Map = false;
        engine::ui::ActionManagerEx::getInstance()->releaseAllActions();
        SceneTest::TearDown();
    }
    /// The tips', bars' and pages' frames, animations and armatures, as the loading and in-game screens load them.
    static void loadUiContent()
    {
        TutorialTipLayer::loadContent();
        TopBar::loadContent();
        BottomBar::loadContent();
    }
    static void tap(const engine::Vec2& p)
    {
        touch(engine::EventTouch::Phase::BEGAN, p.x, p.y);
        touch(engine::EventTouch::Phase::ENDED, p.x, p.y);
    }
    static void backKey()
    {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, true);
        dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, false);
    }
    /// Frames for `seconds` of game time, rounded up.
    static void wait(float seconds) { frames(static_cast<int>(seconds / scene_test::FRAME) + 1); }
    /// The dialog opened last when it is of class D; none otherwise.
    template <class D>
    static D* topDialog()
    {
        std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        return open.empty() ? nullptr : dynamic_cast<D*>(open.back());
    }
    /// Whether the running scene holds the node as a direct child.
    static bool onRunningScene(engine::Node* node)
    {
        return node->getParent() == engine::Director::getInstance()->getRunningScene();
    }

    /// A dialog that records its shown and dismissed callbacks into `events`.
    BoxDialog* recordingDialog(const std::string& name)
    {
        BoxDialog* dialog = BoxDialog::create();
        dialog->onShown([this, name] { events.push_back(name + " shown 1"); });
        dialog->onShown([this, name] { events.push_back(name + " shown 2"); });
        dialog->onDimissed([this, name] { events.push_back(name + " dismissed 1"); });
        dialog->onDimissed([this, name] { events.push_back(name + " dismissed 2"); });
        return dialog;
    }

    std::vector<std::string> events;
};

} // namespace dialog_test
