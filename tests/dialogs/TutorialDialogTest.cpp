// The tutorial pages: which file a mode shows, the start button, the continue caption, and the turning tip
// after the second stage's page shown once per player.
#include "InGame/GameModeClassic.h"
#include "dialogs/DialogTestSupport.h"
#include "services/EngineUtil.h"
#include "state/GameSettings.h"
#include "ui/TutorialDialog.h"
#include "ui/TutorialTipLayer.h"

using namespace dialog_test;

namespace {
// Opens tutorial pages over a real classic field and presses their start button to see what
// happens to the page, the field and the scene. page() ties the page to the field before showing
// it, because the button acts on that field. pressStart() also waits for the page to leave, so a
// test can look at the scene directly afterwards. Whether the turning tip was already given is
// kept in the setting KEY2013, which SetUp clears.
class TutorialDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        TutorialTipLayer::loadContent();
        // The setting outlives a single test, so it is cleared here for every test to begin as a
        // new player.
        GameSettings::getInstance()->setBoolForKey("KEY2013", false, false);
        field = GameModeClassic::create(engine::Vec2(320, 200), engine::Rect(0, 0, 640, 900));
        scene->addChild(field);
    }
    TutorialDialog* page(int mode, const LevelData* level)
    {
        TutorialDialog* made = TutorialDialog::create(mode, level);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is noted
        // here and the caller stops on the null.
        EXPECT_NE(made, nullptr) << mode;
        if (!made) return nullptr;
        made->setBaseMap(field);
        made->show(false);
        wait(1);
        return made;
    }
    static engine::ui::Widget* widget(DialogLayer* dialog, const char* name)
    {
        return engine::ui::Helper::seekWidgetByName(dialog->getContentNode(), name);
    }
    void pressStart(DialogLayer* dialog)
    {
        engine::Rect box = EngineUtil::boundingBoxInWorld(widget(dialog, "StartGameBtn"));
        tap(engine::Vec2(box.getMidX(), box.getMidY()));
        // Ten frames are longer than the closing animation, so the page is off the scene on
        // return.
        wait(0.4f);
    }
    /// The tips on the running scene.
    static int tipsOnScene()
    {
        int n = 0;
        // Direct children alone are counted, so a tip placed inside a dialog would not be
        // included.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (dynamic_cast<TutorialTipLayer*>(child)) ++n;
        return n;
    }
    GameBase* field = nullptr;
};
} // namespace

TEST_F(TutorialDialogTest, ModesOutsideTwoToFifteenShowTheFirstPage)
{
    struct Case {
        int mode;
        const char* file;
    };
    // The cases sit on both edges of the range: 2 and 15 have their own page, while 1, 16, zero
    // and a negative mode get the first.
    const Case cases[] = {{0, "ingame/tut_1_1.ExportJson"}, {1, "ingame/tut_1_1.ExportJson"},
                          {2, "ingame/tut_1_2.ExportJson"}, {15, "ingame/tut_1_15.ExportJson"},
                          {16, "ingame/tut_1_1.ExportJson"}, {-3, "ingame/tut_1_1.ExportJson"}};
    for (const Case& c : cases) EXPECT_EQ(TutorialDialog::layoutFileOf(c.mode), c.file) << c.mode;
}

TEST_F(TutorialDialogTest, TheStartButtonStartsTheFieldAndClosesThePage)
{
    TutorialDialog* dialog = page(7, nullptr);
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<TutorialDialog> held(dialog);
    tap(BoxDialog::outside() + engine::Vec2(0, 250));
    EXPECT_EQ(dialog->getState(), DialogLayer::state_shown) << "no outside dismiss";
    // Checked before the press, so the true below can be put down to the start button.
    EXPECT_FALSE(field->getIsStartDrop());
    pressStart(dialog);
    EXPECT_TRUE(field->getIsStartDrop());
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(TutorialDialogTest, ThePageInTheGameSaysContinueOnItsButton)
{
    // Mode 13 is the page with the continue caption; 7 stands for a page that keeps its usual one.
    for (int mode : {13, 7}) {
        TutorialDialog* dialog = page(mode, nullptr);
        ASSERT_NE(dialog, nullptr);
        auto* caption = dynamic_cast<engine::ui::ImageView*>(widget(dialog, "Image_77"));
        ASSERT_NE(caption, nullptr);
        engine::Sprite* picture = caption->getVirtualRenderer();
        ASSERT_NE(picture, nullptr);
        // The texture cache hands out the same object for the same path, so comparing pointers
        // tells which picture is shown.
        bool continueCaption = picture->getTexture() ==
                               engine::TextureCache::getInstance()->addImage("ui/zc-UI-anniu-zi-jixuyouxi.png");
        EXPECT_EQ(continueCaption, mode == 13) << mode;
        dialog->dismiss(false);
    }
}

TEST_F(TutorialDialogTest, TheSecondStagesPageLeavesTheTurningTipOncePerPlayer)
{
    LevelData second;
    // stageIndex counts from zero, so 1 is the second stage.
    second.stageIndex = 1;
    LevelData first;
    first.stageIndex = 0;
    struct Case {
        const char* what;
        const LevelData* level;
        int tips;
    };
    // The order matters, because the setting and the tip carry over from case to case. The last
    // case still expects 1: the tip left by the third is there and no second one joins it.
    const Case cases[] = {{"first stage", &first, 0}, {"no level", nullptr, 0}, {"second stage", &second, 1},
                          {"second stage again", &second, 1}};
    for (const Case& c : cases) {
        TutorialDialog* dialog = page(12, c.level);
        ASSERT_NE(dialog, nullptr);
        pressStart(dialog);
        EXPECT_EQ(tipsOnScene(), c.tips) << c.what;
    }
    EXPECT_TRUE(GameSettings::getInstance()->getBoolForKey("KEY2013"));
    // While the tip is up, it holds the back key.
    EXPECT_TRUE(m_id_Control_backKey);
    // the field removes it on the player's first turn of the launcher
    std::function<void()> firstSwap = field->takeFirstSwapCallback();
    ASSERT_TRUE(firstSwap);
    firstSwap();
    // The callback starts the removal, and after one frame the tip is gone and the back key is
    // free again.
    frames(1);
    EXPECT_EQ(tipsOnScene(), 0);
    EXPECT_FALSE(m_id_Control_backKey);
}
