#pragma once

// The upgrade dialog and the wheel over a running scene, with what the save file holds read back fresh.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/DialogTestSupport.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"
#include "state/PropsManager.h"
#include "ui/dialogs/DiamondsDialog.h"

namespace petshop_test {

class PetshopTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        loadUiContent();
    }
    /// A new store over the save file, as the game reads it after a restart.
    struct Saved {
        JsonConfigMan store;
        engine::RefPtr<GameSettings> settings{new GameSettings(&store)};
        Saved()
        {
            settings->release();
            settings->init();
        }
    };
    static int savedInt(const std::string& key) { return Saved().settings->getIntForKey(key); }
    static bool savedBool(const std::string& key) { return Saved().settings->getBoolForKey(key); }
    static std::string savedString(const std::string& key) { return Saved().settings->getStringForKey(key); }
    static int savedDiamonds() { return Saved().settings->getDiamondsCount(); }
    static int savedProps(int type)
    {
        Saved saved;
        engine::RefPtr<PropsManager> props(new PropsManager(saved.settings.get()));
        props->release();
        return props->getOnePropsNumber(type);
    }
    static void setDiamonds(int n)
    {
        GameSettings* settings = GameSettings::getInstance();
        settings->addDiamonds(n - settings->getDiamondsCount(), true);
    }
    /// The diamond shops open now.
    static int openShops()
    {
        int shops = 0;
        for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
            shops += dynamic_cast<DiamondsDialog*>(dialog) != nullptr;
        return shops;
    }
    /// A random source answering the draws in turn (each modulo n), then 0.
    static std::function<int(int)> queuedDraws(std::deque<int> draws)
    {
        auto queue = std::make_shared<std::deque<int>>(std::move(draws));
        return [queue](int n) {
            if (queue->empty()) return 0;
            int v = queue->front();
            queue->pop_front();
            return v % n;
        };
    }
    static void tapWidget(engine::Node* root, const std::string& path)
    {
        auto* widget = engine::ui::Helper::seekWidgetByPath(root, path);
        ASSERT_NE(widget, nullptr) << path;
        tap(widget->convertToWorldSpaceAR(engine::Vec2::ZERO));
    }
};

} // namespace petshop_test
