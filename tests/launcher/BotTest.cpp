// The bot's foresight matches what the field then does, it leaves the field as it was, and its choices follow
// from what it foresees.
#include "InGame/Bot.h"

#include "launcher/ShooterTestSupport.h"

using namespace engine;
using launchertest::ShooterTest;

namespace {
// Rows of plain bubbles in three colours hanging from a plain roof: matches, falls and roof cells all happen.
std::vector<GraphData> randomField(unsigned seed, int rows)
{
    std::vector<GraphData> bubbles;
    // Even rows have 11 cells and odd rows 10. Row 0 never gets a hole, so the roof row is
    // complete.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 11 - (r & 1); ++c) {
            // Unsigned arithmetic wraps around, so a seed gives the same field on every run. Hole
            // and colour are taken from the higher bits, as the low bits of such a generator
            // repeat after a few steps.
            seed = seed * 1103515245u + 12345u;
            // A few holes so that some bubbles hang by a thread.
            if (r > 0 && (seed >> 16) % 9 == 0) continue;
            bubbles.push_back({c, r, static_cast<int>((seed >> 20) % 3), Bubble::bubble_normal});
        }
    return bubbles;
}
} // namespace

TEST_F(ShooterTest, PredictionMatchesTheFieldsOwnResolution)
{
    int compared = 0, bursting = 0, dropping = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (int k = 0; k < 6; ++k) {
            // Built anew for each shot, since the shot before has changed the field.
            build(randomField(seed, 6));
            const std::vector<Vec2>& directions = Bot::candidates();
            // Spreads the shots over the whole fan of directions without randomness: seed 1 takes
            // index 37 for shot 0 and 90 for shot 1.
            const Vec2 d = directions[(seed * 37 + k * 53) % directions.size()];
            const int colour = static_cast<int>((seed + k) % 3);
            ShotPredictor predictor(*field);
            // The prediction has to come before the shot, while the field is still the one the
            // shot will meet.
            const ShotPredictor::Outcome o = predictor.predict(Bubble::bubble_normal, colour, d);
            ASSERT_TRUE(shoot(Bubble::bubble_normal, colour, d));
            const GameBase::ShotReport& report = field->getShotReport();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " shot " << k);
            EXPECT_EQ(o.lands, report.rested);
            // A shot that does not come to rest has no cell to compare, and it is not counted
            // either.
            if (!o.lands) continue;
            EXPECT_EQ(o.column, report.column);
            EXPECT_EQ(o.row, report.row);
            EXPECT_EQ(o.burst, static_cast<int>(report.burst.size()));
            EXPECT_EQ(o.dropped, static_cast<int>(report.fall.size()));
            ++compared;
            bursting += o.burst > 0;
            dropping += o.dropped > 0;
        }
    }
    // Of the 36 shots more than 20 must have landed, otherwise the comparisons above would prove
    // little.
    EXPECT_GT(compared, 20);
    EXPECT_GT(bursting, 3) << "the cases must include matches";
    EXPECT_GT(dropping, 0) << "and falls";
}

TEST_F(ShooterTest, PredictingLeavesTheFieldAsItWas)
{
    build(randomField(3, 6));
    // A copy of the bubble pointers, so the later comparison asks for the very same bubbles in the
    // same cells, not just for equal ones.
    std::vector<std::vector<Bubble*>> before = field->getRows();
    const std::array<int, 5> colours = field->getColorCounts();
    ShotPredictor predictor(*field);
    // One predictor serves all directions, so anything a prediction failed to put back would still
    // show after the loop.
    for (const Vec2& d : Bot::candidates()) predictor.predict(Bubble::bubble_rainbow, -1, d);
    EXPECT_EQ(field->getRows(), before);
    EXPECT_EQ(field->getColorCounts(), colours);
    EXPECT_EQ(field->getState(), GameBase::map_state_ready);
}

TEST_F(ShooterTest, CarefulBotFiresAtTheBestMatchAndSwapsForABetterNext)
{
    // Blue pair low on the left, nothing else to match: a blue shot there bursts three.
    std::vector<GraphData> bubbles = fieldtest::blackRoof();
    // Columns 0 and 1 are blue, colour 0. From column 2 on, 1 + c % 2 * 3 alternates between 1 and
    // 4, so no two neighbours there match and colour 2 is nowhere in the row.
    for (int c = 0; c < 10; ++c) bubbles.push_back({c, 1, c < 2 ? 0 : 1 + c % 2 * 3, Bubble::bubble_normal});
    makeShooter(10, 0, 0, bubbles);
    startAndWait();
    Bot bot;
    shooter->getCurrentBubble()->setTo(Bubble::bubble_normal, 0);
    shooter->getNextBubble()->setTo(Bubble::bubble_normal, 2);
    Bot::Move move = bot.choose(*shooter, *field, {});
    ASSERT_EQ(move.action, Bot::Action::fire);
    // Checks the chosen direction independently of the bot: the two hanging blues and the shot
    // itself make the burst of three.
    ShotPredictor predictor(*field);
    EXPECT_EQ(predictor.predict(Bubble::bubble_normal, 0, move.direction).burst, 3);

    // The colours are now the other way round: colour 2 matches nothing, while the waiting blue
    // could burst the pair.
    shooter->getCurrentBubble()->setTo(Bubble::bubble_normal, 2);
    shooter->getNextBubble()->setTo(Bubble::bubble_normal, 0);
    EXPECT_EQ(bot.choose(*shooter, *field, {}).action, Bot::Action::swap);
    shooter->onBtnSwitchBubble();
    // The exchange takes some frames, and the bot is asked again only once the launcher is loaded.
    stepUntilLoaded();
    EXPECT_EQ(bot.choose(*shooter, *field, {}).action, Bot::Action::fire) << "one swap per shot";

    Bot::Means charged;
    // A charged skill goes first, even though the blue pair is still there to be burst.
    charged.skillReady = charged.skillPossible = true;
    EXPECT_EQ(bot.choose(*shooter, *field, charged).action, Bot::Action::loadSkill);

    // Nothing to match at all: a rainbow if it pays, else a tank to charge the pet.
    shooter->getCurrentBubble()->setTo(Bubble::bubble_normal, 2);
    shooter->getNextBubble()->setTo(Bubble::bubble_normal, 2);
    Bot::Means tank;
    tank.tanks = 1;
    tank.skillPossible = true;
    EXPECT_EQ(bot.choose(*shooter, *field, tank).action, Bot::Action::useTank);
    // The tank is still in stock and only skillPossible changes, so this flag alone decides
    // between using the tank and a plain shot.
    tank.skillPossible = false;
    EXPECT_EQ(bot.choose(*shooter, *field, tank).action, Bot::Action::fire) << "no character to fire a skill";
}

TEST_F(ShooterTest, BotNamesAndCandidatesStayInsideTheWindow)
{
    Bot::Style style;
    EXPECT_TRUE(Bot::styleNamed("careful", style));
    EXPECT_EQ(style, Bot::Style::careful);
    EXPECT_TRUE(Bot::styleNamed("random", style));
    EXPECT_EQ(style, Bot::Style::random);
    EXPECT_FALSE(Bot::styleNamed("lucky", style));
    for (const Vec2& d : Bot::candidates()) {
        // The angle in radians, counted from the positive x axis. Both limits are exclusive, so a
        // direction exactly on one of them fails.
        const float a = std::atan2(d.y, d.x);
        EXPECT_GT(a, Bot::LOWEST_ANGLE);
        EXPECT_LT(a, Bot::HIGHEST_ANGLE);
    }
    // Also keeps the loop above from passing on an empty list.
    EXPECT_GT(Bot::candidates().size(), 200u);
}
