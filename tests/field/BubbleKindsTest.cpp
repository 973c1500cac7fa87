// The specials the trigger chain sets off (line blasts, bombs, cards), the fireball's flight, the frobble's looks
// and what blackholes take.
#include "InGame/BubbleGroup.h"
#include "engine/armature/armature.h"
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using Entry = GameBase::ShotReport::Entry;
using engine::Vec2;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;
constexpr int BLACK = Bubble::bubble_black;
const Vec2 UP(0, 1);

// The roof goes in first, so the bubbles a test adds in the rows below have something to hang
// from.
std::vector<GraphData> withRoof(std::initializer_list<GraphData> more)
{
    std::vector<GraphData> all = blackRoof();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// An entry reads column, row, kind, colour, while GraphData puts the colour before the kind: the
// graph's {5, 1, 1, NORMAL} is reported as {5, 1, NORMAL, 1}.
bool hasEntry(const std::vector<Entry>& list, const Entry& e) { return std::find(list.begin(), list.end(), e) != list.end(); }

class BubbleKinds : public FieldTest {};
} // namespace

TEST_F(BubbleKinds, ALineBlastTakesItsRowAndSetsOffAnotherOneChainStepLater)
{
    build(withRoof({{0, 1, 2, NORMAL}, {4, 1, -1, Bubble::bubble_lineblast}, {5, 1, 1, NORMAL},
                    {8, 1, -1, Bubble::bubble_lineblast}, {9, 1, 3, NORMAL}, {9, 2, 0, NORMAL}}));
    // The blasts leave the grid during the shot; holding a reference keeps both bubbles alive so
    // that their delays can be read afterwards.
    engine::RefPtr<Bubble> first(field->getGridBubble(4, 1)), second(field->getGridBubble(8, 1));
    // Colour 4 occurs nowhere else on this field, so no colour match can burst anything and what
    // goes is the work of the blasts.
    ASSERT_TRUE(shoot(NORMAL, 4, aimAt(4, 2)));
    const GameBase::ShotReport& r = field->getShotReport();
    EXPECT_TRUE(hasEntry(r.triggered, {4, 1, Bubble::bubble_lineblast, -1}));
    EXPECT_TRUE(hasEntry(r.triggered, {8, 1, Bubble::bubble_lineblast, -1}));
    for (const Entry& e : std::vector<Entry>{{0, 1, NORMAL, 2}, {5, 1, NORMAL, 1}, {9, 1, NORMAL, 3}})
        EXPECT_TRUE(hasEntry(r.burst, e)) << e[0] << "," << e[1];
    // What hung from row 1 falls.
    EXPECT_TRUE(hasEntry(r.fall, {9, 2, NORMAL, 0}));
    // The second blast goes with the first one's row, a second after the landing, and its own row a second later.
    EXPECT_FLOAT_EQ(first->getEffectDelay(), 0);
    EXPECT_FLOAT_EQ(second->getEffectDelay(), 1.0f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 9), 2) << "one lightning each";
    // Row 1 is odd and holds 10 cells, so columns 0 to 9 are the whole row.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(field->getGridBubble(c, 1), nullptr);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
}

TEST_F(BubbleKinds, ABombBlastsItsSixNeighboursAndNothingElse)
{
    // The bomb at (5, 2) with a ring around it and one bubble beyond.
    build(withRoof({{3, 1, -1, BLACK}, {4, 1, -1, BLACK}, {5, 1, -1, BLACK}, {4, 2, 1, NORMAL},
                    {5, 2, -1, Bubble::bubble_arcane}, {6, 2, 2, NORMAL}, {4, 3, 3, NORMAL},
                    {3, 2, -1, BLACK}}));
    // The shot fills the sixth cell of the ring, (5, 3), and is burst along with the other five.
    ASSERT_TRUE(shoot(NORMAL, 0, aimAt(5, 3)));
    const GameBase::ShotReport& r = field->getShotReport();
    EXPECT_EQ(r.triggered, (std::vector<Entry>{{5, 2, Bubble::bubble_arcane, -1}}));
    // Odd rows sit half a cell to the right, so a cell in an even row touches columns c - 1 and c
    // of the rows above and below. For (5, 2) these are 4 and 5, with (4, 2) and (6, 2) at its
    // sides.
    std::vector<Entry> expected{{4, 1, BLACK, -1}, {4, 2, NORMAL, 1}, {4, 3, NORMAL, 3},
                                {5, 1, BLACK, -1}, {5, 3, NORMAL, 0}, {6, 2, NORMAL, 2}};
    // Both lists are in sorted order, so the order in which the blast takes its neighbours doesn't
    // matter.
    EXPECT_EQ(sorted(r.burst), expected);
    // It also touches (3, 1), which the blast leaves in place, so it doesn't fall either.
    EXPECT_NE(field->getGridBubble(3, 2), nullptr) << "two cells away";
    steps(24);
    EXPECT_TRUE(played(29));
}

TEST_F(BubbleKinds, CardsCountPerAnimalAndShowTheirAnimalOnTop)
{
    // The cards' figures are built from this armature data, so it has to be loaded before the shot
    // collects them.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("ingame/kapian/kapian.ExportJson");
    // A line blast collects the cards of its row: animals 2, 4 and a colour outside 1 to 4 counted as 0.
    build(withRoof({{1, 1, 2, Bubble::bubble_card}, {2, 1, 7, Bubble::bubble_card}, {4, 1, -1, Bubble::bubble_lineblast},
                    {7, 1, 4, Bubble::bubble_card}}));
    // The cards take themselves off the scene when their movement ends; these references keep them
    // alive for the check on their parent.
    std::vector<engine::RefPtr<engine::Node>> shown;
    field->setShowOnTopFunc([&](engine::Node* node, int order) {
        shown.emplace_back(node);
        scene->addChild(node, order);
    });
    ASSERT_TRUE(shoot(NORMAL, 0, aimAt(4, 2)));
    // The index is the animal: the cards of 2 and 4 count in their own places, and the one with
    // colour 7 goes to index 0.
    EXPECT_EQ(field->getCardCounts(), (std::array<int, 5>{1, 0, 1, 0, 1}));
    steps(24 * 3);
    int cards = 0;
    for (const auto& node : shown) {
        auto* card = dynamic_cast<engine::Armature*>(node.get());
        // The callback can be handed other nodes as well, so just the armatures are counted as
        // cards.
        if (!card) continue;
        ++cards;
        // Each plays its animal's movement once and goes when it ends.
        EXPECT_EQ(card->getParent(), nullptr) << card->getAnimation()->getCurrentMovementID();
    }
    EXPECT_EQ(cards, 3);
}

TEST_F(BubbleKinds, AFireballBurnsThroughSpecialsAndStopsBeforeTheMonkey)
{
    build(withRoof({{4, 1, -1, BLACK}, {5, 1, -1, BLACK}, {5, 2, -1, Bubble::bubble_pivot},
                    {5, 4, -3, Bubble::bubble_blackhole}, {5, 6, -1, Bubble::bubble_arcane},
                    {5, 8, 3, Bubble::bubble_card}, {5, 10, 1, NORMAL}}));
    // The monkey is the pivot bubble. It hangs from the two blacks in row 1, and the fireball
    // comes up column 5 through rows 10, 8, 6 and 4 before it gets there.
    Bubble* monkey = field->getGridBubble(5, 2);
    // Kinds without a colour are shot with -1.
    ASSERT_TRUE(shoot(Bubble::bubble_fireball, -1, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    // A special in the fireball's way is set off and reported as triggered; the plain bubble
    // further down is reported as burst.
    for (const Entry& e : std::vector<Entry>{{5, 4, Bubble::bubble_blackhole, -3}, {5, 6, Bubble::bubble_arcane, -1},
                                             {5, 8, Bubble::bubble_card, 3}})
        EXPECT_TRUE(hasEntry(r.triggered, e)) << e[0] << "," << e[1];
    EXPECT_TRUE(hasEntry(r.burst, {5, 10, NORMAL, 1}));
    EXPECT_EQ(field->getGridBubble(5, 2), monkey);
    // A straight flight has two points, its start and its end; a bounce would add another.
    ASSERT_EQ(r.track.size(), 2u);
    EXPECT_NEAR(r.track.back().y, monkey->getPosition().y - Bubble::BUBBLE_RADIO, 0.5f) << "a radius short of its centre";
    // A card burnt by the fireball is collected like one taken by a blast, here for animal 3.
    EXPECT_EQ(field->getCardCounts()[3], 1);
    EXPECT_TRUE(played(12)) << "burning";
    // The fireball scores as one hit, however many bubbles it burns, and not as a lost shot
    // although it doesn't settle on the grid.
    EXPECT_TRUE(callsOf(Scoring::Call::shoot_lost).empty());
    ASSERT_EQ(callsOf(Scoring::Call::shoot_hit).size(), 1u);
}

TEST_F(BubbleKinds, AFireballThatMeetsNoMonkeyFliesOnPastTheTopWall)
{
    build(withRoof({{5, 2, 1, NORMAL}}));
    ASSERT_TRUE(shoot(Bubble::bubble_fireball, -1, UP));
    const GameBase::ShotReport& r = field->getShotReport();
    // Blacks match no colour, but the fireball burns the roof bubble in its path too.
    EXPECT_TRUE(hasEntry(r.burst, {5, 0, BLACK, -1}));
    EXPECT_TRUE(hasEntry(r.burst, {5, 2, NORMAL, 1}));
    ASSERT_EQ(r.track.size(), 2u);
    std::vector<Vec2> path;
    ASSERT_TRUE(field->get_line_sections(false, Bubble::bubble_fireball, UP, path));
    // The path query gives the line up to its last point, and the real flight goes one bubble
    // diameter beyond it.
    EXPECT_NEAR(r.track.back().y, path.back().y + Bubble::BUBBLE_DIAMETER, 0.01f);
}

TEST_F(BubbleKinds, AFrobbleShowsItsCounter)
{
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("ingame/xiaohuaizhu/xiaohuaizhu.ExportJson");
    struct Case {
        int counter;
        const char* movement;
    };
    for (const Case& c : {Case{-3, "tupaopao"}, Case{-2, "zhengyizhiyan"}, Case{-1, "zhengliangzhiyan"}}) {
        // A frobble has no colour of its own here: the colour argument carries its counter, from
        // -3 up to -1, and picks the movement.
        Bubble* frobble = Bubble::create(Bubble::bubble_frobble, c.counter);
        ASSERT_NE(frobble->getIcon(), nullptr);
        engine::Armature* figure = nullptr;
        // The figure is one of the icon's children and is found by its type, so its place among
        // them doesn't matter.
        for (engine::Node* child : frobble->getIcon()->getChildren())
            if (auto* a = dynamic_cast<engine::Armature*>(child)) figure = a;
        ASSERT_NE(figure, nullptr) << c.counter;
        EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), c.movement) << c.counter;
    }
}

TEST_F(BubbleKinds, BlackholesFillByThreeForStrongShotsAndOneOtherwise)
{
    struct Case {
        int kind;
        int shotsToFill;
    };
    // The blackhole starts at -3. A plain shot fills it by one, so it takes three of them, while a
    // rainbow fills it by three and closes it at once.
    for (const Case& c : {Case{NORMAL, 3}, Case{Bubble::bubble_rainbow, 1}}) {
        std::vector<GraphData> bubbles = blackRoof();
        // A full row of blacks gives the blackhole a hold.
        for (int col = 0; col < 10; ++col) bubbles.push_back({col, 1, -1, BLACK});
        bubbles.push_back({5, 2, -3, Bubble::bubble_blackhole});
        build(bubbles);
        for (int i = 1; i <= c.shotsToFill; ++i) {
            ASSERT_TRUE(shoot(c.kind, c.kind == NORMAL ? 0 : -1, UP));
            // The cell has to be empty after the last shot and not before, so filling too early
            // fails as well as too late.
            EXPECT_EQ(field->getGridBubble(5, 2) == nullptr, i == c.shotsToFill) << c.kind << " shot " << i;
            // The shot is swallowed, so it joins no match.
            EXPECT_TRUE(field->getShotReport().burst.empty());
        }
    }
}

TEST_F(BubbleKinds, FreeingAnAnimalCountsOneTaskUnitInEveryStandardMode)
{
    for (const char* mode : {"classic", "save"}) {
        LevelData level = levelOf({});
        level.mode = mode;
        // The shot of colour 2 makes three with (4, 1) and (5, 1). When they burst, the save at
        // (4, 2) loses its hold and falls, while the one at (8, 1) keeps its own black above it.
        level.graph = {{5, 0, -1, BLACK}, {4, 1, 2, NORMAL}, {5, 1, 2, NORMAL}, {4, 2, 1, Bubble::bubble_save},
                       {8, 0, -1, BLACK}, {8, 1, 1, Bubble::bubble_save}};
        level.groups = {{4, 2, BubbleGroup::group_circle}, {8, 1, BubbleGroup::group_circle}};
        build(level);
        const int before = field->getTaskDone();
        ASSERT_TRUE(shoot(NORMAL, 2, UP));
        EXPECT_TRUE(hasEntry(field->getShotReport().fall, {4, 2, Bubble::bubble_save, 1})) << mode;
        // The count is capped at the target: if the shot starts with the task at its target, the
        // number has to stay where it was.
        EXPECT_EQ(field->getTaskDone(), std::min(before + 1, field->getTaskTarget())) << mode;
    }
}
