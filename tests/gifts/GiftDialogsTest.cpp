// The gifts: the big pack and the new-player gift of the map, the win gift of each kind. The confirm button
// grants exactly the goods and flags, once (double taps, a tap while closing, a restart); closing grants nothing.
#include "petshop/PetshopTestSupport.h"

#include <optional>
#include <vector>

#include "InGame/LevelOutcome.h"
#include "state/Props.h"
#include "ui/dialogs/GiftDialog.h"
#include "ui/dialogs/NewbieGiftDialog.h"
#include "ui/dialogs/WinGift.h"

namespace {

// Each test starts with no diamonds, no props and the four gift flags off, so whatever savedGoods
// returns later was granted by the dialog under test.
class GiftDialogsTest : public petshop_test::PetshopTest {
protected:
    void SetUp() override
    {
        PetshopTest::SetUp();
        for (int type = 0; type < 3; ++type) setProps(type, 0);
        setDiamonds(0);
        GameSettings* settings = GameSettings::getInstance();
        for (const char* flag : {"KEY2010", "KEY5022", "KEY5023", "KEY5024"}) settings->setBoolForKey(flag, false, true);
    }
    template <class D>
    engine::RefPtr<D> opened(D* dialog, bool animated = true)
    {
        EXPECT_NE(dialog, nullptr);
        // The reference is taken before the dialog is shown, so tests can still call take() or
        // read its state after it has closed. A null dialog fails the expectation but is not
        // dereferenced here.
        engine::RefPtr<D> held(dialog);
        if (dialog) dialog->show(animated);
        wait(1);
        return held;
    }
    static void setProps(int type, int n)
    {
        PropsManager* props = PropsManager::getInstance();
        // gainProps takes a change, not a total: with 3 owned and n = 0 it is given -3.
        props->gainProps(type, n - props->getOnePropsNumber(type));
    }
    static std::vector<int> savedGoods()
    {
        // The order of diamonds, rainbow, fireball and tank is the one used by every expected
        // list, including WinCase::goods.
        return {savedDiamonds(), savedProps(Props::props_rainbow), savedProps(Props::props_fireball),
                savedProps(Props::props_tank)};
    }
};

TEST_F(GiftDialogsTest, TheBigPackIsGrantedOnceAndItsCallbackHearsTrueAfterTheGoods)
{
    setDiamonds(7);
    std::vector<bool> closed;
    std::vector<int> goodsWhenClosed;
    auto pack = opened(GiftDialog::create(1, true, [&](bool bought) {
        closed.push_back(bought);
        // The goods are read inside the callback, which proves that they were saved before the
        // caller was told.
        goodsWhenClosed = savedGoods();
    }));
    tap(engine::Vec2(4, 4));
    EXPECT_EQ(pack->getState(), DialogLayer::state_shown) << "an outside touch does not close it";
    tapWidget(pack->getContentNode(), "Image_29/Panel_58/Button_59");
    tapWidget(pack->getContentNode(), "Image_29/Panel_58/Button_59");
    // Both calls arrive after the pack has been taken. Neither may grant again or run the callback
    // a second time, which is why closed holds a single entry.
    pack->take();
    pack->close();
    wait(1);
    EXPECT_EQ(closed, std::vector<bool>{true});
    // 607 is the 7 diamonds owned before plus 600 from the pack, which also brings five of each
    // prop.
    EXPECT_EQ(goodsWhenClosed, (std::vector<int>{607, 5, 5, 5}));
    EXPECT_EQ(savedGoods(), (std::vector<int>{607, 5, 5, 5}));
}

TEST_F(GiftDialogsTest, ClosingAPackHearsFalseAndGrantsNothing)
{
    for (int kind : {0, 1}) {
        std::vector<bool> closed;
        auto pack = opened(GiftDialog::create(kind, false, [&](bool bought) { closed.push_back(bought); }));
        tapWidget(pack->getContentNode(), "Image_29/Panel_35/Button_39");
        // The close button has already been tapped, so this take() comes too late and must do
        // nothing.
        pack->take();
        wait(1);
        EXPECT_EQ(closed, std::vector<bool>{false}) << "kind " << kind;
        EXPECT_EQ(savedGoods(), (std::vector<int>{0, 0, 0, 0})) << "kind " << kind;
    }
    auto small = opened(GiftDialog::create(0, false, nullptr));
    small->take();
    EXPECT_EQ(savedDiamonds(), 0) << "the small pack is not for taking";
}

TEST_F(GiftDialogsTest, TheNewPlayerGiftGivesThirtyDiamondsOnceInTheWholeGame)
{
    auto first = opened(NewbieGiftDialog::create());
    // Two pages are open at once, so a check made only when a page is created would let both pay
    // out. The late take() on the first page must notice that the second has already granted the
    // gift.
    auto second = opened(NewbieGiftDialog::create());  // opened again before the map dropped its button
    tapWidget(second->getContentNode(), "Image_29/Panel_58/Button_59");
    tapWidget(second->getContentNode(), "Image_29/Panel_58/Button_59");
    EXPECT_EQ(savedDiamonds(), 30);
    EXPECT_TRUE(savedBool("KEY2010"));
    wait(1);
    first->take();
    EXPECT_EQ(savedDiamonds(), 30);
}

TEST_F(GiftDialogsTest, ClosingTheNewPlayerGiftKeepsItForLater)
{
    auto gift = opened(NewbieGiftDialog::create());
    tapWidget(gift->getContentNode(), "Image_29/Panel_35/Button_39");
    gift->take();
    EXPECT_EQ(savedDiamonds(), 0);
    EXPECT_FALSE(savedBool("KEY2010"));
}

struct WinCase {
    int kind, map, stage;
    std::vector<int> goods;  // diamonds, rainbow, fireball, tank
    const char* flag;        // none for the diamond gift
    const char* message;
};

class WinGiftTest : public GiftDialogsTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinGiftTest, TakingGrantsTheGoodsAndSetsTheStagesFlagOnce)
{
    const WinCase& c = GetParam();
    // The table and LevelOutcome must agree on which stage offers which kind. Map and stage count
    // from 0.
    EXPECT_EQ(LevelOutcome::winGiftKind(c.map, c.stage), c.kind);
    auto gift = opened(WinGift::create(c.kind, c.map, c.stage), false);
    // The message stays empty until the gift is taken. The result dialog shows it later, so a
    // closed gift must leave it empty.
    EXPECT_EQ(gift->getMessage(), "");
    tap(engine::Vec2(4, 4));
    tapWidget(gift->getContentNode(), "Image_29/Panel_58/OkButton");
    tapWidget(gift->getContentNode(), "Image_29/Panel_58/OkButton");
    gift->take();
    gift->close();
    EXPECT_EQ(savedGoods(), c.goods);
    if (c.flag) {
        EXPECT_TRUE(savedBool(c.flag));
    }
    // Either both are null or neither is: the diamond gift has no flag, so nothing marks it as
    // used up.
    EXPECT_EQ(LevelOutcome::winGiftFlag(c.map, c.stage) == nullptr, c.flag == nullptr);
    EXPECT_EQ(gift->getMessage(), c.message);
}

TEST_P(WinGiftTest, ClosingOrTheBackKeyGrantsNothingAndSetsNoFlag)
{
    const WinCase& c = GetParam();
    for (bool back : {false, true}) {
        auto gift = opened(WinGift::create(c.kind, c.map, c.stage), false);
        if (back) backKey();
        else tapWidget(gift->getContentNode(), "Image_29/Panel_35/CloseButton");
        gift->take();
        EXPECT_EQ(savedGoods(), (std::vector<int>{0, 0, 0, 0}));
        if (c.flag) {
            EXPECT_FALSE(savedBool(c.flag));
        }
        EXPECT_EQ(gift->getMessage(), "");
        // This lets the closing finish before the next round opens its own gift.
        wait(1);
    }
}

// Stages 2 to 5 of map 0 cover the four kinds. The name function yields Kind1 to Kind4, as test
// names must be unique and hold no special characters.
INSTANTIATE_TEST_SUITE_P(
    EachKind, WinGiftTest,
    ::testing::Values(WinCase{1, 0, 2, {0, 1, 0, 0}, "KEY5022", "恭喜获得1个彩球"},
                      WinCase{2, 0, 3, {0, 1, 0, 1}, "KEY5023", "恭喜获得1个彩球1个充能"},
                      WinCase{3, 0, 4, {0, 1, 1, 2}, "KEY5024", "恭喜获得1个彩球1个火球2个充能"},
                      WinCase{4, 0, 5, {240, 0, 0, 0}, nullptr, "恭喜获得钻石240个"}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(GiftDialogsTest, NoGiftOfAnUnknownKind)
{
    // Kinds run from 1 to 4, so 0 and 5 test just outside both ends.
    EXPECT_EQ(WinGift::create(0, 0, 2), nullptr);
    EXPECT_EQ(WinGift::create(5, 0, 2), nullptr);
    EXPECT_EQ(GiftDialog::create(2, false, nullptr), nullptr);
}

} // namespace
