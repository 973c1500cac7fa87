#pragma once

// A running scene for widget tests, with touches and frames driven by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace ui_test {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        engine::ui::ActionManagerEx::getInstance()->releaseAllActions();
        engine::Director::getInstance()->reset();
    }
    void touch(engine::EventTouch::Phase phase, float x, float y, int id = 1)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, engine::Vec2(x, y));
    }
    void tap(float x, float y)
    {
        touch(engine::EventTouch::Phase::BEGAN, x, y);
        touch(engine::EventTouch::Phase::ENDED, x, y);
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(1.0f / 24);
    }
    /// Writes a file into the writable folder; returns its path.
    std::string writeFile(const std::string& name, const std::string& text)
    {
        std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
        return path;
    }

    engine::Scene* scene = nullptr;
};

} // namespace ui_test
