// The home screen's buttons: the unfolding list's places, a folded list ignoring taps, the back key's exit.
#include <gtest/gtest.h>

#include <memory>

#include "app/ScreenSwitch.h"
#include "dialogs/DialogTestSupport.h"
#include "services/EngineUtil.h"
#include "services/Platform.h"
#include "state/GameSettings.h"
#include "support/LogCapture.h"
#include "ui/HomeLayer.h"
#include "ui/dialogs/HelpDialog.h"

namespace {
using settings_test::LogCapture;

/// A platform without customer service or more games, counting the requests to exit.
class CountingPlatform : public Platform {
public:
    int exits = 0;
    // Counting in place of a real exit keeps the test process alive, so one test can ask to leave
    // twice.
    void exitGame() override { ++exits; }
};

class HomeLayerTest : public dialog_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        auto owned = std::make_unique<CountingPlatform>();
        // Taken before the move, because owned is null afterwards; the tests read the exit count
        // through this pointer.
        platform = owned.get();
        Platform::install(std::move(owned));
        GameSettings::getInstance()->setBoolForKey("KEY2011", true, false);  // past the opening
        home = HomeLayer::create();
        // A fatal failure here ends SetUp and makes GoogleTest skip the test body, so a null home
        // is never shown or tapped.
        ASSERT_NE(home, nullptr);
        ScreenSwitch::show(home);
        wait(1.6f);  // the buttons have faded in
    }
    void TearDown() override
    {
        // The base fixture winds down first, while the counting platform is still installed.
        DialogTest::TearDown();
        Platform::install(nullptr);
    }
    static engine::Vec2 centre(engine::Node* node)
    {
        engine::Rect box = EngineUtil::boundingBoxInWorld(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }

    CountingPlatform* platform = nullptr;
    HomeLayer* home = nullptr;
};

TEST_F(HomeLayerTest, TheListUnfoldsAboveItsToggleAndAFoldedListIgnoresTaps)
{
    const auto& list = home->getButtonList();
    ASSERT_EQ(list.size(), 2u) << "help and about only, without customer service and more games";
    EXPECT_FALSE(home->JugeOpacity());
    engine::ui::Button* toggle = home->getButton(HomeLayer::tag_toggle);
    ASSERT_NE(toggle, nullptr);
    tap(centre(toggle));
    wait(1.0f);
    ASSERT_TRUE(home->JugeOpacity());
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Entries sit half a toggle's width in from the right edge and 80 apart. A toggle 100 high
    // would give y0 = 170, help at 250 and about at 330.
    float x = win.width - toggle->getContentSize().width / 2, y0 = toggle->getContentSize().height + 70;
    EXPECT_EQ(list.at(HomeLayer::kind_help)->getPosition(), engine::Vec2(x, y0 + 80));
    EXPECT_EQ(list.at(HomeLayer::kind_about)->getPosition(), engine::Vec2(x, y0 + 160));

    DialogManager* dialogs = DialogManager::getInstance();
    // Kept from the unfolded state, so that the tap after folding lands on exactly the same point.
    engine::Vec2 help = centre(list.at(HomeLayer::kind_help));
    tap(help);
    ASSERT_EQ(dialogs->getRunningDialogs().size(), 1u);
    EXPECT_NE(dynamic_cast<HelpDialog*>(dialogs->getRunningDialogs().front()), nullptr);
    // Left open, this dialog would make the last check for an empty list fail whatever the folded
    // button did.
    dialogs->dismissDialog(dialogs->getRunningDialogs().front());

    tap(centre(toggle));
    wait(0.6f);
    EXPECT_FALSE(home->JugeOpacity());
    tap(help);
    EXPECT_TRUE(dialogs->getRunningDialogs().empty()) << "a folded list's buttons are transparent and do nothing";
}

TEST_F(HomeLayerTest, TheBackKeyAsksThePlatformToExit)
{
    backKey();
    EXPECT_EQ(platform->exits, 1);
    tap(centre(home->getButton(HomeLayer::tag_exit)));
    // The count runs on from the back key's request, so 2 means the exit button added exactly one.
    EXPECT_EQ(platform->exits, 2);
}

} // namespace
