#pragma once

// A running scene for widget tests, with touches and frames driven by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "support/SceneTest.h"

namespace ui_test {

class UiTestScene : public scene_test::SceneTest {
protected:
    void TearDown() override
    {
        engine::ui::ActionManagerEx::getInstance()->releaseAllActions();
        SceneTest::TearDown();
    }
    void tap(float x, float y)
    {
        touch(engine::EventTouch::Phase::BEGAN, x, y);
        touch(engine::EventTouch::Phase::ENDED, x, y);
    }
    /// Writes a file into the writable folder; returns its path.
    std::string writeFile(const std::string& name, const std::string& text)
    {
        std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
        return path;
    }
};

} // namespace ui_test
