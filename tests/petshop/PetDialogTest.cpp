// The pet page and its questions: unlocks and upgrades spend only what the player has, hunts finished at once
// spend their cards once, a hunt's reward is collected once (dialog reopened, game restarted), the reward table's
// edges, paging and the page the dialog opens on. What each action grants is read back from the save file.
#include "petshop/PetshopTestSupport.h"

#include <deque>
#include <memory>

#include "engine/armature/armature.h"
#include "services/Platform.h"
#include "state/PetManager.h"
#include "support/LogCapture.h"
#include "ui/MsgDialog.h"
#include "ui/dialogs/PetDialog.h"
#include "ui/dialogs/PetHuntReward.h"
#include "ui/dialogs/PetQueryDialog.h"
#include "ui/dialogs/QueryDiamondOrCardDialog.h"

namespace {

using settings_test::LogCapture;

constexpr int64_t T0 = 1900000000;

// A platform whose clock stands still until a test moves it, so hunts of several hours pass at
// once and give the same result on each run.
class ClockPlatform : public Platform {
public:
    int64_t now = T0;
    int64_t currentTime() override { return now; }
    std::string getSerTime() override { return ""; }
};

/// A pet as the save file holds it.
struct SavedPet {
    bool unlocked;
    int level;
    bool operator==(const SavedPet& o) const { return unlocked == o.unlocked && level == o.level; }
};
// GoogleTest prints values through this when a comparison fails, for example "locked lv1" instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const SavedPet& p)
{
    return out << (p.unlocked ? "unlocked" : "locked") << " lv" << p.level;
}

class PetDialogTest : public petshop_test::PetshopTest {
protected:
    // The order matters: the clock platform must be in place before storePets, which reads its
    // time. Flags, cards, props and diamonds are set to zero so that a test sees just what it sets
    // itself.
    void SetUp() override
    {
        PetshopTest::SetUp();
        auto owned = std::make_unique<ClockPlatform>();
        // Taken before the move empties the owner; through this pointer the tests turn the clock
        // of the installed platform.
        platform = owned.get();
        Platform::install(std::move(owned));
        GameSettings* settings = GameSettings::getInstance();
        for (const char* key : {"KEY2005", "KEY2006", "KEY2014", "KEY2021", "KEY2026"})
            settings->setBoolForKey(key, false, true);
        for (int type = 0; type < 5; ++type) settings->setNumbersOfPetCard(type, 0);
        for (const char* key : {"KEY1007", "KEY1008", "KEY1009"}) settings->setIntForKey(key, 0, true);
        setDiamonds(0);
        // An empty list with -1 means no saved progress and no pet in play. The pets themselves
        // still exist: tests address indices 0 to 4 right after such a call.
        storePets("[]", -1);
    }
    // PetManager is a singleton that outlives the test, so the hunt callback of each pet is set to
    // null first. The clock platform is removed last, after the base class has cleaned up.
    void TearDown() override
    {
        PetManager* pets = PetManager::getInstance();
        for (const PetData& pet : pets->getPets()) pets->onPetHuntStatusChanged(&pet, nullptr);
        PetshopTest::TearDown();
        Platform::install(nullptr);
    }

    /// The game's pets from a saved list, the hunt clock at the platform's time.
    void storePets(const std::string& list, int used)
    {
        // Writes the save text first, then lets init read it, so what the singleton held from an
        // earlier case is replaced. With the clock at its start, storePets("[]", 4) stores
        // {"v":0,"upidx":4,"seen":1900000000,"pets":[]}. Since "seen" equals the present time, no
        // time appears to have passed since the save.
        GameSettings::getInstance()->setStringForKey(
            "KEY5004",
            R"({"v":0,"upidx":)" + std::to_string(used) + R"(,"seen":)" + std::to_string(platform->now) +
                R"(,"pets":)" + list + "}",
            true);
        PetManager::getInstance()->init();
    }
    static PetManager* pets() { return PetManager::getInstance(); }
    static PetData* pet(int index) { return pets()->getPet(index); }
    // Changes the live pet and persists it, so the game and the save agree before the test acts.
    // Cards are kept in the settings by pet type, not by index, hence the lookup through the pet.
    void setPet(int index, bool unlocked, int level, int cards)
    {
        pet(index)->unlocked = unlocked;
        pet(index)->level = level;
        pets()->persist();
        GameSettings::getInstance()->setNumbersOfPetCard(pet(index)->type, cards);
    }
    /// Sends a pet hunting and lets `seconds` pass.
    void hunt(int index, int seconds = 1)
    {
        pets()->startHunt(pet(index));
        pass(seconds);
    }
    void pass(int seconds)
    {
        // The clock moves before the tick, so the tick sees the new time. Its argument is 0
        // because a hunt's progress is measured by the platform clock, not by frame time.
        platform->now += seconds;
        pets()->tick(0);
    }

    /// A page whose reward draws come from the list (then 0).
    PetDialog* openPage(std::deque<int> draws = {})
    {
        PetDialog* page = PetDialog::create();
        // The ASSERT macros return without a value and can't be used in a function that has a
        // result, hence an expectation followed by an early return.
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        // Set before the page is shown, so that no draw can come from another source.
        page->setRandom(queuedDraws(std::move(draws)));
        page->show(false);
        wait(1.5f);
        return page;
    }

    /// The save file read by a new player: a pet's state, the pet in play, a pet's hunt status.
    static SavedPet savedPet(int index)
    {
        // A separate manager reads the saved settings instead of the live singleton. A change that
        // was made in memory but never saved therefore shows up as a mismatch.
        Saved saved;
        PetManager fresh(saved.settings.get());
        fresh.init();
        return SavedPet{fresh.getPet(index)->unlocked, fresh.getPet(index)->level};
    }
    static int savedUsedPet()
    {
        Saved saved;
        PetManager fresh(saved.settings.get());
        fresh.init();
        // With no pet in play this gives -1, the same value storePets takes for it.
        return fresh.getPetIndex(fresh.getUsedPet());
    }
    static PetManager::HuntStatus savedHunt(int index)
    {
        Saved saved;
        PetManager fresh(saved.settings.get());
        fresh.init();
        return fresh.getHuntStatus(fresh.getPet(index));
    }
    // The live manager is asked only for the pet's type; the count comes from the save. The
    // temporary lives until the end of the whole expression, so its settings are still valid
    // during the call.
    static int savedCards(int index) { return Saved().settings->getNumbersOfPetCard(PetManager::getInstance()->getPet(index)->type); }

    // Picks the running dialogs of one type, in the manager's order. Classes derived from D count
    // too, because dynamic_cast accepts them.
    template <class D>
    static std::vector<D*> running()
    {
        std::vector<D*> found;
        for (DialogLayer* dialog : DialogManager::getInstance()->getRunningDialogs())
            if (auto* d = dynamic_cast<D*>(dialog)) found.push_back(d);
        return found;
    }
    static void closeAllBut(DialogLayer* keep)
    {
        // Works on a copy of the list, since dismissing dialogs may change the manager's own list
        // while the loop runs. With nullptr as the one to keep, every dialog is dismissed.
        const std::vector<DialogLayer*> open = DialogManager::getInstance()->getRunningDialogs();
        for (DialogLayer* dialog : open)
            if (dialog != keep) DialogManager::getInstance()->dismissDialog(dialog);
    }
    static bool visible(PetDialog* page, const std::string& path)
    {
        // A path that leads nowhere counts as not visible, so a check for false passes for a
        // missing widget as well as for a hidden one.
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByPath(page->getLayoutRoot(), path);
        return widget && widget->isVisible();
    }
    static std::string text(DialogLayer* dialog, const std::string& path)
    {
        auto* found = dynamic_cast<engine::ui::Text*>(
            engine::ui::Helper::seekWidgetByPath(static_cast<engine::ui::Widget*>(dialog->getContentNode()), path));
        return found ? found->getString() : "<none>";
    }

    ClockPlatform* platform = nullptr;
};

// Each case stores a starting state, confirms the question twice and compares the save with the
// table. A refusal for lack of cards shows a message, while a lack of diamonds opens the shop; in
// both cases nothing may be spent.
TEST_F(PetDialogTest, AnUnlockOrUpgradeSpendsOnlyWhatThePlayerHasAndSavesWhatItPromised)
{
    struct Case {
        const char* what;
        int index;
        bool unlocked;
        int level, cards, diamonds;
        SavedPet want;
        int wantCards, wantDiamonds;
        bool shop, refused;
    };
    // Prices are tried at the exact amount and one diamond below. Pet 0 needs 10 cards for level 2
    // at 2 diamonds for each missing one: with 7 cards, 3 x 2 = 6 diamonds pay for it and 5 don't.
    // Diamonds can't replace the card of an unlock, so 100 of them don't help without one.
    const Case cases[] = {
        {"unlock with one card", 0, false, 1, 1, 9, {true, 1}, 0, 9, false, false},
        {"unlock without a card", 0, false, 1, 0, 100, {false, 1}, 0, 100, false, true},
        {"unlock with two cards keeps one", 2, false, 1, 2, 0, {true, 1}, 1, 0, false, false},
        {"upgrade with all ten cards", 0, true, 1, 10, 5, {true, 2}, 0, 5, false, false},
        {"upgrade with cards to spare", 0, true, 1, 12, 0, {true, 2}, 2, 0, false, false},
        {"three cards short, paid 3 x 2", 0, true, 1, 7, 6, {true, 2}, 0, 0, false, false},
        {"three cards short, a diamond short", 0, true, 1, 7, 5, {true, 1}, 7, 5, true, false},
        {"level 2 to 3 from diamonds only", 1, true, 2, 0, 90, {true, 3}, 0, 0, false, false},
        {"level 2 to 3, a diamond short", 1, true, 2, 0, 89, {true, 2}, 0, 89, true, false},
        {"a full pet buys nothing", 4, true, 3, 50, 500, {true, 3}, 50, 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts no pet into play again; otherwise the pet unlocked in an earlier case would still
        // be in play when an upgrade expects -1.
        storePets("[]", -1);
        setPet(c.index, c.unlocked, c.level, c.cards);
        setDiamonds(c.diamonds);
        int oks = 0, cancels = 0;
        PetQueryDialog* query =
            PetQueryDialog::create(c.index, [&oks] { ++oks; }, [&cancels] { ++cancels; }, false, nullptr);
        ASSERT_NE(query, nullptr);
        // Holds a reference beyond the dialog's closing, because the first confirm may end it and
        // the second is still called on it.
        engine::RefPtr<PetQueryDialog> keep(query);
        query->show(true);
        wait(1);
        query->confirm();
        query->confirm();  // a second tap grants nothing more
        EXPECT_EQ(savedPet(c.index), c.want);
        EXPECT_EQ(savedCards(c.index), c.wantCards);
        EXPECT_EQ(savedDiamonds(), c.wantDiamonds);
        // Derived from the table: something was granted exactly when the wanted state differs from
        // the starting one. The full pet starts and ends as unlocked level 3, so its OK callback
        // must not run.
        const bool granted = !(c.want == SavedPet{c.unlocked, c.level});
        EXPECT_EQ(oks, granted ? 1 : 0);
        EXPECT_EQ(openShops(), c.shop ? 1 : 0);
        EXPECT_EQ(!running<MsgDialog>().empty(), c.refused) << "the not-enough-cards message";
        // The condition is evaluated as a whole before the ?: picks a value. Only a granted unlock
        // gives the pet's index; an upgrade leaves -1.
        EXPECT_EQ(savedUsedPet(), !c.unlocked && granted ? c.index : -1) << "an unlocked pet goes into play";
        // A shop or message left open would be counted in the next case.
        closeAllBut(nullptr);
    }
}

TEST_F(PetDialogTest, TheQuestionsSayWhatTheyCostAndCancelSpendsNothing)
{
    setPet(0, true, 1, 7);
    setDiamonds(50);
    int cancels = 0;
    PetQueryDialog* query = PetQueryDialog::create(0, nullptr, [&cancels] { ++cancels; }, false, nullptr);
    ASSERT_NE(query, nullptr);
    // The labels are filled by create, so they can be read before the dialog is shown. The text
    // names the full price of 10 cards although the player has 7; the price label gives the
    // diamonds for one missing card.
    EXPECT_EQ(text(query, "Panel_1/DescLabel"),
              "消耗10张炸弹猴卡就能升级，确定要升级炸弹猴吗？（卡片不足，缺少的卡片可以用钻石补足）");
    EXPECT_EQ(text(query, "Panel_1/PriceLabel"), "每张炸弹猴卡：2钻石");
    query->show(true);
    wait(1);
    // The back key counts as cancel: its callback runs once, and the 50 diamonds and 7 cards stay
    // as they were.
    backKey();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(savedDiamonds(), 50);
    EXPECT_EQ(savedCards(0), 7);

    PetQueryDialog* unlock = PetQueryDialog::create(3, nullptr, nullptr, false, nullptr);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(text(unlock, "Panel_1/DescLabel"), "解锁" + pet(3)->name + "需要1张卡片，确定解锁" + pet(3)->name + "吗？");
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByPath(static_cast<engine::ui::Widget*>(unlock->getContentNode()),
                                                      "Panel_1/Diamond")
                     ->isVisible())
        << "an unlock takes no diamonds";
}

// Follows the tutorial that KEY2005 switches on: tip on the unlock button, question, unlock,
// effect, closing message. The unlock is saved at OK, but the flag falls only with the last
// message.
TEST_F(PetDialogTest, UnlockingThroughThePageWithItsTipsPutsThePetIntoPlay)
{
    GameSettings::getInstance()->setBoolForKey("KEY2005", true, true);
    setPet(0, false, 1, 1);
    PetDialog* page = openPage();
    engine::RefPtr<PetDialog> keep(page);
    ASSERT_NE(page->getUnlockTip(), nullptr);
    EXPECT_TRUE(m_id_Control_backKey);
    // One tap does several things, all checked below: it removes the unlock tip, puts up the hunt
    // tip, saves two flags and opens the question.
    tapWidget(page->getContentNode(), "BgImage/suo/jiesuo");
    EXPECT_EQ(page->getUnlockTip(), nullptr);
    ASSERT_NE(page->getHuntTip(), nullptr) << "the hunt button is taught next";
    EXPECT_TRUE(savedBool("KEY2014"));
    EXPECT_TRUE(savedBool("KEY2026"));
    std::vector<PetQueryDialog*> queries = running<PetQueryDialog>();
    ASSERT_EQ(queries.size(), 1u);
    wait(1);
    ASSERT_NE(queries[0]->getTip(), nullptr) << "the tutorial points at OK";
    tapWidget(queries[0]->getContentNode(), "OkButton");
    // Saved while the effect is still playing, so the unlock doesn't depend on the animation
    // reaching its end.
    EXPECT_EQ(savedPet(0), (SavedPet{true, 1}));
    EXPECT_EQ(savedCards(0), 0);
    EXPECT_EQ(savedUsedPet(), 0);
    EXPECT_TRUE(page->isPlayingEffect());
    EXPECT_TRUE(visible(page, "BgImage/suo/chuchang"));
    EXPECT_FALSE(visible(page, "BgImage/suo/jiesuo"));
    // Outlasts the effect; the message appears only once it is over.
    wait(3);
    EXPECT_FALSE(page->isPlayingEffect());
    std::vector<MsgDialog*> done = running<MsgDialog>();
    ASSERT_EQ(done.size(), 1u) << "unlock_done";
    EXPECT_TRUE(savedBool("KEY2005")) << "the tutorial ends when its message closes";
    done[0]->dismiss(false);
    EXPECT_FALSE(savedBool("KEY2005"));
}

// Covers finishing a hunt early with enough cards, with diamonds for the missing ones, and with
// one diamond too few. In the last case the hunt goes on and neither cards nor diamonds are
// touched.
TEST_F(PetDialogTest, AHuntFinishedAtOnceSpendsItsCardsOnceAndIsCollectedTheNextFrame)
{
    struct Case {
        const char* what;
        int cards, diamonds;
        int wantCards, wantDiamonds;
        bool finished, query, shop;
    };
    // Pet 0 needs 5 cards to finish at once, 2 diamonds a missing card; its reward draw of 99 is one rainbow.
    const Case cases[] = {
        {"five cards", 5, 3, 0, 3, true, false, false},
        {"seven cards keep two", 7, 0, 2, 0, true, false, false},
        {"2 of 5 cards, 6 diamonds", 2, 6, 0, 0, true, true, false},
        {"2 of 5 cards, 5 diamonds", 2, 5, 2, 5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storePets("[]", -1);
        setPet(0, true, 1, c.cards);
        setDiamonds(c.diamonds);
        // The counter is kept in the settings and would carry a rainbow over from the case before.
        GameSettings::getInstance()->setIntForKey("KEY1007", 0, true);
        // A minute into a hunt of four hours, so it is still running when the page opens.
        hunt(0, 60);
        PetDialog* page = openPage({99});
        engine::RefPtr<PetDialog> keep(page);
        ASSERT_EQ(page->getHuntButtonState(), PetDialog::hunt_running);
        tapWidget(page->getContentNode(), "BgImage/Panel_101/HuntButton");
        if (c.query) {
            std::vector<QueryDiamondOrCardDialog*> queries = running<QueryDiamondOrCardDialog>();
            ASSERT_EQ(queries.size(), 1u);
            // Two of five cards leave three missing, at 2 diamonds each: 6.
            EXPECT_EQ(text(queries[0], "Panel_1/PriceLabel"), "补足炸弹猴卡：6钻石");
            wait(1);
            tapWidget(queries[0]->getContentNode(), "OkButton");
        } else {
            // The first tap paid and ended the hunt. This one comes before any frame has run and
            // asks for the reward, so both the tap and the page's own next frame could hand it
            // out.
            tapWidget(page->getContentNode(), "BgImage/Panel_101/HuntButton");  // at once again: the reward
        }
        EXPECT_EQ(savedCards(0), c.wantCards);
        EXPECT_EQ(savedDiamonds(), c.wantDiamonds);
        // Gives the page time to collect by itself. In the cases without a question the tap has
        // already done so, and the count must still be one.
        frames(2);
        EXPECT_EQ(savedInt("KEY1007"), c.finished ? 1 : 0) << "one rainbow, once";
        EXPECT_EQ(savedHunt(0).idle(), c.finished);
        EXPECT_EQ(openShops(), c.shop ? 1 : 0);
        EXPECT_EQ(page->getContentNode()->isVisible(), !c.shop) << "the page steps aside for the shop";
        EXPECT_EQ(savedDiamonds(), c.wantDiamonds) << "nothing more on the next frames";
        EXPECT_EQ(savedCards(0), c.wantCards);
        closeAllBut(nullptr);
    }
}

// Three pages are opened on one hunt: the first pays and closes, the second collects, the third
// finds nothing left. The save must tell a finished hunt from a collected one at each step.
TEST_F(PetDialogTest, AHuntsRewardIsCollectedOnceWhateverHappensBetween)
{
    setPet(0, true, 1, 5);
    hunt(0, 10);
    {
        // Finished at once, then the page closes before the next frame: the reward waits.
        PetDialog* page = openPage({99});
        engine::RefPtr<PetDialog> keep(page);
        // Spends the five cards and ends the hunt, but hands out nothing yet.
        page->onHuntButton();
        page->dismiss(false);
        frames(3);
        EXPECT_EQ(savedInt("KEY1007"), 0);
        EXPECT_TRUE(savedHunt(0).over()) << "after a restart the reward still waits";
    }
    {
        PetDialog* page = openPage({99});
        engine::RefPtr<PetDialog> keep(page);
        EXPECT_EQ(page->getHuntButtonState(), PetDialog::hunt_over);
        page->handleGainHuntClicked();
        // The first call set the hunt back to idle, so this one has nothing to collect.
        page->handleGainHuntClicked();
        EXPECT_EQ(savedInt("KEY1007"), 1);
        EXPECT_TRUE(savedHunt(0).idle()) << "after a restart nothing is left to collect";
        EXPECT_EQ(page->getHuntButtonState(), PetDialog::hunt_idle);
        page->dismiss(false);
    }
    PetDialog* again = openPage({99});
    engine::RefPtr<PetDialog> keep(again);
    again->handleGainHuntClicked();
    EXPECT_EQ(savedInt("KEY1007"), 1);
    // The five cards were spent on the first page; opening and collecting again takes no more.
    EXPECT_EQ(savedCards(0), 0);
}

TEST_F(PetDialogTest, AHuntStartsCountsDownAndEndsByItself)
{
    LogCapture log;
    setPet(0, true, 1, 0);
    // The first draw picks the kind of reward and the second its amount. For pet 0 at level 1, a
    // draw of 0 is below 50 and means diamonds, and the 1 after it makes them two.
    PetDialog* page = openPage({0, 1});
    engine::RefPtr<PetDialog> keep(page);
    EXPECT_EQ(page->getHuntTimeLabel()->getString(), "04:00:00");
    tapWidget(page->getContentNode(), "BgImage/Panel_101/HuntButton");
    EXPECT_TRUE(log.contains("====hunt clicked"));
    EXPECT_EQ(running<MsgDialog>().size(), 1u) << "hunt_started";
    EXPECT_FALSE(savedHunt(0).idle()) << "the hunt is saved at once";
    // Closes the start message, so that the one counted at the end can only be the reward's.
    closeAllBut(page);
    EXPECT_EQ(page->getHuntButtonState(), PetDialog::hunt_running);
    pass(1);
    EXPECT_EQ(page->getHuntTimeLabel()->getString(), "03:59:59");
    EXPECT_EQ(page->getPetFigure()->getAnimation()->getCurrentMovementID(), "feichuang");
    // Together with the second before, this makes 14400 seconds, exactly the four hours shown at
    // the start. The hunt must end at that second, not one later.
    pass(14399);
    EXPECT_EQ(page->getHuntButtonState(), PetDialog::hunt_over);
    EXPECT_EQ(page->getHuntTimeLabel()->getString(), "00:00:00");
    EXPECT_EQ(page->getPetFigure()->getAnimation()->getCurrentMovementID(), "daiji");
    tapWidget(page->getContentNode(), "BgImage/Panel_101/HuntButton");
    // The diamonds are in the save while the effect still runs; the message that reports them
    // comes after it.
    EXPECT_EQ(savedDiamonds(), 2) << "a draw of 0 then 1: two diamonds";
    EXPECT_TRUE(page->isPlayingEffect());
    wait(3);
    std::vector<MsgDialog*> messages = running<MsgDialog>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(text(messages[0], "Panel_1/MsgLabel"), "寻宝归来！ 钻石 x 2");
}

// Checks the reward as a pure calculation, without a page or save. The wanted values are three
// prop counts followed by diamonds.
TEST_F(PetDialogTest, TheRewardTableByTypeLevelAndDraw)
{
    struct Case {
        int type, level, r, second;
        PetHuntReward want;
    };
    // Draws sit on both sides of a limit: for type 0 at level 1, 49 still gives diamonds and 50 a
    // prop. Levels 0 and 7 lie outside the 1 to 3 of the other rows and still give a reward, while
    // the unknown type 9 gives an empty one.
    const Case cases[] = {
        {4, 3, 9, 0, {0, 0, 0, 20}},  {4, 3, 10, 0, {2, 2, 2, 0}},  {0, 1, 49, 1, {0, 0, 0, 2}},
        {0, 1, 50, 1, {1, 0, 0, 0}},  {0, 2, 39, 0, {0, 0, 0, 3}},  {0, 3, 40, 1, {0, 1, 0, 0}},
        {1, 2, 49, 0, {0, 0, 0, 5}},  {1, 2, 50, 0, {1, 1, 0, 0}},  {2, 3, 19, 0, {0, 0, 0, 8}},
        {2, 3, 20, 0, {2, 0, 1, 0}},  {3, 1, 50, 0, {0, 2, 0, 0}},  {3, 3, 29, 0, {0, 0, 0, 12}},
        {4, 0, 49, 0, {0, 0, 0, 10}}, {2, 7, 40, 0, {0, 0, 2, 0}},  {9, 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // The second draw is fixed by the case, whatever range is asked for, so the result depends
        // on the table row alone.
        const PetHuntReward got = PetHuntReward::forHunt(c.type, c.level, c.r, [&c](int) { return c.second; });
        EXPECT_TRUE(got == c.want) << "type " << c.type << " level " << c.level << " r " << c.r;
    }
}

TEST_F(PetDialogTest, TheEelsTopHuntGrantsAndSavesItsReward)
{
    struct Case {
        int r;
        int diamonds, each;
    };
    // The two draws around the limit of 10 at level 3: 9 gives 20 diamonds and no props, 10 gives
    // two of each prop and no diamonds.
    for (const Case& c : {Case{9, 20, 0}, Case{10, 0, 2}}) {
        SCOPED_TRACE(c.r);
        storePets("[]", 4);
        setPet(4, true, 3, 0);
        setDiamonds(0);
        for (const char* key : {"KEY1007", "KEY1008", "KEY1009"}) GameSettings::getInstance()->setIntForKey(key, 0, true);
        // Two hours are enough to end this hunt. With no cards and no diamonds the button couldn't
        // finish it early, so the press below can only collect.
        hunt(4, 7200);
        PetDialog* page = openPage({c.r});
        engine::RefPtr<PetDialog> keep(page);
        ASSERT_EQ(page->getCurrentPet(), 4) << "the pet in play";
        page->onHuntButton();
        EXPECT_EQ(savedDiamonds(), c.diamonds);
        for (int type = 0; type < 3; ++type) EXPECT_EQ(savedProps(type), c.each);
        // Granting a reward also writes to the save; the pet's own state must come through
        // unchanged.
        EXPECT_EQ(savedPet(4), (SavedPet{true, 3}));
        closeAllBut(nullptr);
    }
}

TEST_F(PetDialogTest, PagingStopsAtTheEnds)
{
    LogCapture log;
    PetDialog* page = openPage();
    engine::RefPtr<PetDialog> keep(page);
    EXPECT_EQ(page->getCurrentPet(), 0);
    EXPECT_FALSE(visible(page, "BgImage/PrevButton"));
    // Called directly because the button is hidden on the first page. The call must stop at the
    // end by itself and not wrap around to the last pet.
    page->switchToPrevPet();
    EXPECT_EQ(page->getCurrentPet(), 0);
    // Four taps lead from pet 0 to pet 4, the last one.
    for (int i = 1; i <= 4; ++i) {
        tapWidget(page->getContentNode(), "BgImage/NextButton");
        EXPECT_EQ(page->getCurrentPet(), i);
    }
    EXPECT_TRUE(log.contains("====switch to next pet"));
    EXPECT_FALSE(visible(page, "BgImage/NextButton"));
    EXPECT_TRUE(visible(page, "BgImage/PrevButton"));
    page->switchToNextPet();
    EXPECT_EQ(page->getCurrentPet(), 4);
    tapWidget(page->getContentNode(), "BgImage/PrevButton");
    EXPECT_EQ(page->getCurrentPet(), 3);
    EXPECT_TRUE(log.contains("====switch to prev pet"));
}

TEST_F(PetDialogTest, OpensOnTheFirstPetDuringTheUpgradeTutorialElseOnThePetInPlay)
{
    struct Case {
        bool tutorial;
        int used, want;
    };
    // The tutorial goes before the pet in play: with pet 3 in play the page still opens on 0.
    // Without the tutorial it opens on 3, and with no pet in play (-1) on the first.
    for (const Case& c : {Case{true, 3, 0}, Case{false, 3, 3}, Case{false, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tutorial << " " << c.used);
        // Four unlocked pets are saved so that index 3 is one that can be in play.
        storePets(R"([{"ul":true,"lv":1},{"ul":true,"lv":1},{"ul":true,"lv":1},{"ul":true,"lv":1}])", c.used);
        GameSettings::getInstance()->setBoolForKey("KEY2006", c.tutorial, true);
        PetDialog* page = openPage();
        engine::RefPtr<PetDialog> keep(page);
        EXPECT_EQ(page->getCurrentPet(), c.want);
        EXPECT_EQ(page->getUpgradeTip() != nullptr, c.tutorial) << "the upgrade tip, once";
        EXPECT_EQ(savedBool("KEY2021"), c.tutorial);
        closeAllBut(nullptr);
        // The tip records itself in this flag. Left set, it would make the next case, which
        // expects false, fail.
        GameSettings::getInstance()->setBoolForKey("KEY2021", false, true);
    }
}

TEST_F(PetDialogTest, PuttingAPetIntoPlayIsSavedAndShown)
{
    // Pet 0 is in play at level 2; pet 1 is at level 3, the highest, and waits to be chosen.
    storePets(R"([{"ul":true,"lv":2},{"ul":true,"lv":3}])", 0);
    PetDialog* page = openPage();
    engine::RefPtr<PetDialog> keep(page);
    page->switchToNextPet();
    EXPECT_FALSE(visible(page, "BgImage/UpgradeButton")) << "a full pet offers no upgrade";
    EXPECT_TRUE(visible(page, "BgImage/suo/weichuchang"));
    tapWidget(page->getContentNode(), "BgImage/suo/weichuchang");
    // The choice is saved at the tap, with no question asked. The two widgets then change places:
    // the one that offers to put the pet into play gives way to the one that marks it as in play.
    EXPECT_EQ(savedUsedPet(), 1);
    EXPECT_TRUE(visible(page, "BgImage/suo/chuchang"));
    EXPECT_FALSE(visible(page, "BgImage/suo/weichuchang"));
}

} // namespace
