#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ActionManagerExx.h"

TEST(ActionManagerExx, ReleaseGoesToTheLayoutReadersHook)
{
    ActionManagerExx::releaseActionsByJsonName("vip.json"); // nothing installed: nothing to release
    std::vector<std::string> released;
    ActionManagerExx::setReleaseHook([&](const std::string& name) { released.push_back(name); });
    ActionManagerExx::releaseActionsByJsonName("vip.json");
    ActionManagerExx::releaseActionsByJsonName("game_win.json");
    ActionManagerExx::setReleaseHook(nullptr);
    ActionManagerExx::releaseActionsByJsonName("late.json");
    EXPECT_EQ(released, (std::vector<std::string>{"vip.json", "game_win.json"}));
}
