// The shops that turn diamonds into goods: what the save holds after each confirm, never granted twice, and the
// diamond offer (changing nothing) when diamonds are short — whose pack completes the interrupted purchase.
#include "results/ResultsTestSupport.h"

#include <algorithm>
#include <iterator>

#include "state/PowerManager.h"
#include "state/PropsManager.h"
#include "ui/MsgDialog.h"
#include "ui/dialogs/AddPowerDialog.h"
#include "ui/dialogs/BuyPowerDialog.h"
#include "ui/dialogs/DiamondsDialog.h"
#include "ui/dialogs/PropsBuyDialog.h"

namespace {

// Drives the dialogs by taps on the running scene and reads the outcome back through a second
// store, so a change made just in memory does not pass.
class ShopDialogsTest : public results_test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        PowerManager* power = PowerManager::getInstance();
        power->setPowerMax(5);
    }
    // Shows the dialog and lets its opening finish, because taps are aimed at where the widgets
    // stand on screen. The tests hold their own reference to the result, as they still read the
    // dialog after it closes.
    template <class D>
    D* opened(D* dialog)
    {
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show(true);
        wait(1);  // open, buttons popped in
        return dialog;
    }
    static void tapWidget(engine::Node* root, const std::string& path)
    {
        auto* widget = engine::ui::Helper::seekWidgetByPath(root, path);
        ASSERT_NE(widget, nullptr) << path;
        tap(widget->convertToWorldSpaceAR(engine::Vec2::ZERO));
    }
    /// A store read fresh from the save file, as after a restart.
    struct Saved {
        // Declared before settings, which keeps a pointer to it: members are built in this order
        // and destroyed in reverse.
        JsonConfigMan store;
        engine::RefPtr<GameSettings> settings{new GameSettings(&store)};
        Saved()
        {
            // The RefPtr has taken its own reference, so the one from new is given back and the
            // settings die with this struct.
            settings->release();
            settings->init();
        }
        int props(int type) { return PropsManager(settings.get()).getOnePropsNumber(type); }
    };
    static int props(int type) { return PropsManager::getInstance()->getOnePropsNumber(type); }
    // Passes the difference, which may be negative: going from 7 to 2 calls gainProps with -5.
    static void setProps(int type, int n) { PropsManager::getInstance()->gainProps(type, n - props(type)); }
    static void setPower(int n)
    {
        PowerManager* power = PowerManager::getInstance();
        // Emptied first, so that the increase by n starts from zero.
        power->decreasePower(power->power());
        power->increasePower(n);
    }
};

TEST_F(ShopDialogsTest, ThePackOfEachOfferAndItsPicture)
{
    EXPECT_EQ(DiamondsDialog::packFor(0), 240);
    // A number far beyond the offers tried below must still yield a pack.
    EXPECT_EQ(DiamondsDialog::packFor(99), 240);
    for (int offer = 0; offer < 8; ++offer) {
        int pack = DiamondsDialog::packFor(offer);
        EXPECT_NE(std::find(std::begin(DiamondsDialog::PACKS), std::end(DiamondsDialog::PACKS), pack),
                  std::end(DiamondsDialog::PACKS))
            << offer;
    }
    EXPECT_EQ(DiamondsDialog::packPicture(600), "ui/SUI-600.png");
}

TEST_F(ShopDialogsTest, TheDiamondPackIsGrantedOnceAndMarksTheFirstPurchase)
{
    setDiamonds(7);
    DiamondsDialog* shop = opened(DiamondsDialog::create(false, 0));
    // Keeps the dialog alive for the state check after the purchase has started closing it.
    engine::RefPtr<DiamondsDialog> keep(shop);
    auto* ok = engine::ui::Helper::seekWidgetByPath(shop->getContentNode(), "Image_29/Panel_58/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_GT(ok->getScale(), 0.9f) << "the layout's opening plays through the dialog's opening scale";
    int successes = 0;
    shop->setSuccessCallback([&successes] { ++successes; });
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/OkButton");
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/OkButton");  // a double tap during the closing
    // Calls the purchase directly, past the touch handling, so the dialog itself has to refuse a
    // repeat. The two taps and this call together may grant one pack: 7 + 240 = 247.
    shop->buy();
    EXPECT_EQ(successes, 1);
    // No time has passed since the taps, so the closing animation is still under way.
    EXPECT_EQ(shop->getState(), DialogLayer::state_closing);
    Saved saved;
    EXPECT_EQ(saved.settings->getDiamondsCount(), 247);
    EXPECT_TRUE(saved.settings->getBoolForKey("KEY2004"));
}

TEST_F(ShopDialogsTest, ClosingTheDiamondOfferGrantsNothing)
{
    setDiamonds(7);
    DiamondsDialog* shop = opened(DiamondsDialog::create(true, 0));
    engine::RefPtr<DiamondsDialog> keep(shop);
    tap(engine::Vec2(4, 4));  // a corner of the screen, far outside the panel
    EXPECT_EQ(shop->getState(), DialogLayer::state_shown) << "an outside touch does not close a shop";
    tapWidget(shop->getContentNode(), "Image_29/Panel_35/CloseButton");
    // A purchase after the close button must be refused as well, leaving the 7 diamonds and the
    // first purchase mark untouched.
    shop->buy();
    EXPECT_EQ(savedDiamonds(), 7);
    EXPECT_FALSE(Saved().settings->getBoolForKey("KEY2004"));
}

TEST_F(ShopDialogsTest, RefillingPowerFromThreeOfFiveCostsTwentyDiamonds)
{
    setPower(3);
    setDiamonds(25);
    AddPowerDialog* shop = opened(AddPowerDialog::create(false));
    engine::RefPtr<AddPowerDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/OkButton");
    // A second purchase right after the first must cost nothing more: 25 - 20 leaves 5.
    shop->buy();
    EXPECT_EQ(PowerManager::getInstance()->power(), 5);
    Saved saved;
    EXPECT_EQ(saved.settings->getDiamondsCount(), 5);
    EXPECT_EQ(saved.settings->getPower(), 5);
    EXPECT_NE(topDialog<MsgDialog>(), nullptr) << "the power-added message";
}

TEST_F(ShopDialogsTest, RefillingPowerShortOfDiamondsWaitsHiddenBehindTheOffer)
{
    setPower(3);
    // One diamond short of the price of 20.
    setDiamonds(19);
    AddPowerDialog* shop = opened(AddPowerDialog::create(true));
    engine::RefPtr<AddPowerDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/OkButton");
    DiamondsDialog* offer = topDialog<DiamondsDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getDiamonds(), DiamondsDialog::packFor(1));
    // The refill dialog stays open but hides its content while the offer is up, and nothing has
    // been spent or refilled yet.
    EXPECT_FALSE(shop->getContentNode()->isVisible());
    EXPECT_EQ(savedDiamonds(), 19);
    EXPECT_EQ(Saved().settings->getPower(), 3);
    // The offer has to finish opening before its close button can be tapped in place.
    wait(1);
    tapWidget(offer->getContentNode(), "Image_29/Panel_35/CloseButton");
    wait(1);
    // Turning the offer down brings the refill dialog back for another try instead of closing it.
    EXPECT_TRUE(shop->getContentNode()->isVisible());
    EXPECT_EQ(shop->getState(), DialogLayer::state_shown);
    EXPECT_EQ(savedDiamonds(), 19);
}

struct PropsCase {
    int prop;
    int diamonds;
};

// Adds just the parameter interface, because ShopDialogsTest already derives from the test base
// and TestWithParam would bring in a second one.
class PropsBuyTest : public ShopDialogsTest, public ::testing::WithParamInterface<PropsCase> {};

TEST_P(PropsBuyTest, APackOfFiveForFiftyIsGrantedOnceAndSaved)
{
    const PropsCase& c = GetParam();
    // Starting from 2 shows that the pack is added to the stock, 2 + 5 = 7, and does not replace
    // it.
    setProps(c.prop, 2);
    setDiamonds(c.diamonds);
    std::vector<bool> results;
    PropsBuyDialog* shop = opened(PropsBuyDialog::create(c.prop, [&results](bool bought) { results.push_back(bought); }));
    engine::RefPtr<PropsBuyDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    shop->buy();
    // Closing after a purchase must not report a second result, which would add a false to the
    // list.
    shop->close();
    wait(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    Saved saved;
    EXPECT_EQ(saved.props(c.prop), 7);
    EXPECT_EQ(saved.settings->getDiamondsCount(), c.diamonds - 50);
}

// 50 is exactly the price and must be enough, leaving 0; 80 leaves 30 and 51 leaves 1.
INSTANTIATE_TEST_SUITE_P(EachProp, PropsBuyTest,
                         ::testing::Values(PropsCase{0, 50}, PropsCase{1, 80}, PropsCase{2, 51}));

TEST_F(ShopDialogsTest, APropPackShortOfDiamondsIsCompletedByTheBoughtPack)
{
    setProps(1, 0);
    // 20 short of the price, so the tap must lead to the offer with the result still open.
    setDiamonds(30);
    std::vector<bool> results;
    PropsBuyDialog* shop = opened(PropsBuyDialog::create(1, [&results](bool bought) { results.push_back(bought); }));
    engine::RefPtr<PropsBuyDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    DiamondsDialog* offer = topDialog<DiamondsDialog>();
    ASSERT_NE(offer, nullptr);
    // The offer is read after it has closed.
    engine::RefPtr<DiamondsDialog> keepOffer(offer);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(savedDiamonds(), 30);
    EXPECT_EQ(Saved().props(1), 0);
    wait(1);
    // Buying the offer must finish the waiting prop purchase without another tap on the prop
    // dialog.
    tapWidget(offer->getContentNode(), "Image_29/Panel_58/OkButton");
    wait(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(shop->isSettled());
    EXPECT_NE(shop->getState(), DialogLayer::state_shown) << "the prop dialog closes with the offer";
    Saved saved;
    EXPECT_EQ(saved.props(1), 5);
    // The pack is credited and the price taken from the sum: a pack of 240 would leave 30 + 240 -
    // 50 = 220.
    EXPECT_EQ(saved.settings->getDiamondsCount(), 30 + offer->getDiamonds() - 50);
}

TEST_F(ShopDialogsTest, ClosingAPropPackReportsNotBoughtOnceAndChangesNothing)
{
    setProps(2, 1);
    setDiamonds(100);
    std::vector<bool> results;
    PropsBuyDialog* shop = opened(PropsBuyDialog::create(2, [&results](bool bought) { results.push_back(bought); }));
    engine::RefPtr<PropsBuyDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_35/Button_39");
    shop->buy();  // the buy button during the closing animation
    wait(1);
    // The close button settles the result as not bought, so the later buy() may neither report
    // again nor spend anything.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Saved().props(2), 1);
    EXPECT_EQ(savedDiamonds(), 100);
}

TEST_F(ShopDialogsTest, PetEnergyCostsTenDiamondsOrOpensTheOffer)
{
    // One diamond short of the price of 10.
    setDiamonds(9);
    std::vector<bool> results;
    BuyPowerDialog* shop = opened(BuyPowerDialog::create([&results](bool bought) { results.push_back(bought); }));
    engine::RefPtr<BuyPowerDialog> keep(shop);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    DiamondsDialog* offer = topDialog<DiamondsDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(savedDiamonds(), 9);
    wait(1);
    tapWidget(offer->getContentNode(), "Image_29/Panel_35/CloseButton");
    wait(1);
    EXPECT_TRUE(results.empty()) << "the closed offer leaves the energy dialog waiting";
    // With the diamonds now there, the same dialog must sell. The two taps may charge once and
    // report once, taking 10 down to 0.
    setDiamonds(10);
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    tapWidget(shop->getContentNode(), "Image_29/Panel_58/Button_59");
    wait(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(savedDiamonds(), 0);
}

} // namespace
