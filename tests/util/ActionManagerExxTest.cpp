/*
 * Registers an animation of the same name for two layout files and checks that releasing one
 * file's actions leaves the other's in place. The table is a singleton, so both files are released
 * before the test ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "services/ActionManagerExx.h"

using engine::ui::ActionManagerEx;

TEST(ActionManagerExx, ReleasesOnlyTheNamedLayoutFile)
{
    auto* table = ActionManagerEx::getInstance();
    engine::RefPtr<engine::ui::Widget> vip(engine::ui::Widget::create());
    engine::RefPtr<engine::ui::Widget> win(engine::ui::Widget::create());
    engine::ui::LayoutAnimationData open;
    open.name = "dakai";
    open.lastFrame = 10;
    table->registerLayoutAnimations("ui/vip.json", vip.get(), {open});
    table->registerLayoutAnimations("ui/game_win.json", win.get(), {open});
    // Registered under a path but found by the bare file name. Playing it first means the release
    // is also tried on an animation that was started.
    ActionManagerEx::getInstance()->playActionByName("vip.json", "dakai");

    ActionManagerExx::releaseActionsByJsonName("vip.json");
    EXPECT_FALSE(table->hasActions("vip.json"));
    EXPECT_EQ(table->getActionByName("vip.json", "dakai"), nullptr);
    EXPECT_TRUE(table->hasActions("game_win.json"));
    ActionManagerExx::releaseActionsByJsonName("vip.json"); // a second release finds nothing, harmlessly
    ActionManagerExx::releaseActionsByJsonName("game_win.json");
    EXPECT_FALSE(table->hasActions("game_win.json"));
}
