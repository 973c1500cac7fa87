// The colours the field deals to the launcher.
#include <set>

#include "field/FieldTestSupport.h"

using namespace fieldtest;

namespace {
constexpr int NORMAL = Bubble::bubble_normal;

class ColourDealing : public FieldTest {
protected:
    // The colours come from the same field one after another, so each deal can take the ones
    // before it into account.
    std::vector<int> deal(int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(field->randColorInMap());
        return out;
    }
    static bool threeInARow(const std::vector<int>& colours)
    {
        // A run needs two predecessors, so the check starts at the third colour and lists shorter
        // than that have no run.
        for (size_t i = 2; i < colours.size(); ++i)
            if (colours[i] == colours[i - 1] && colours[i] == colours[i - 2]) return true;
        return false;
    }
};
} // namespace

TEST_F(ColourDealing, OnlyColoursOnTheGridNeverThreeInARow)
{
    // Clouds count with their colour; saves and other kinds do not.
    build(std::vector<GraphData>{{0, 0, 1, NORMAL}, {1, 0, 1, NORMAL}, {2, 0, 3, Bubble::bubble_cloud},
                                 {3, 0, 4, Bubble::bubble_save}, {4, 0, -1, Bubble::bubble_black}});
    // With this many deals, a colour that can be dealt is practically certain to turn up. The
    // save's 4 and the black's -1 have to stay out.
    std::vector<int> colours = deal(400);
    EXPECT_EQ(std::set<int>(colours.begin(), colours.end()), (std::set<int>{1, 3}));
    EXPECT_FALSE(threeInARow(colours));
}

TEST_F(ColourDealing, ASingleColourLeftIsDealtEveryTime)
{
    build(std::vector<GraphData>{{5, 0, 2, NORMAL}});
    // The rule against three in a row gives way here, as there is no other colour to switch to.
    for (int colour : deal(50)) EXPECT_EQ(colour, 2);
}

TEST_F(ColourDealing, AnEmptyGridDealsAnyColourButNotThreeTimesRunning)
{
    build(std::vector<GraphData>{});
    std::vector<int> colours = deal(600);
    EXPECT_EQ(std::set<int>(colours.begin(), colours.end()), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(threeInARow(colours));
}

TEST_F(ColourDealing, FollowsTheGridAsColoursGo)
{
    build(std::vector<GraphData>{{4, 0, 0, NORMAL}, {5, 0, 3, NORMAL}});
    // This was the last bubble of colour 0, so the next deal already has to leave that colour out.
    field->removeFromMap(field->getGridBubble(4, 0));
    for (int colour : deal(20)) EXPECT_EQ(colour, 3);
}
