// The bucket area: landings and their scores, shot results (combo, fever, energy, misses), burst scores,
// settling, and that every bubble entering it ends exactly once.
#include <map>
#include <set>

#include "BucketTestSupport.h"
#include "engine/armature/armature.h"
#include "services/GameRandom.h"

using bucket_test::BucketTest;
using engine::Vec2;

namespace {
// Drives the area through its shot results, bursts and dropped bubbles, and compares what the
// recorded callbacks, landings and sounds received. Combo, fever and the run of misses live in the
// area and carry over from shot to shot, so the order of the calls matters and table tests build a
// new area for each row. Tests with falling bubbles step the physics until none is in the air and
// then read the landings.
constexpr int SOUND_INTO_POT = 7, SOUND_FAIL1 = 32, SOUND_FAIL2 = 33, SOUND_FAIL3 = 34, SOUND_BOILING = 39;
} // namespace

TEST_F(BucketTest, BucketsFollowTheJarOutline)
{
    // At the artwork's own width every size is the outline's.
    Scoring* art = Scoring::create(Spider::paopao, engine::Rect(0, 0, 605, 900), 70);
    // The five widths add up to 605, the width of the rectangle passed in, so no scaling is
    // involved and the sizes can be compared directly.
    const float widths[] = {128, 109, 112, 125, 131}, heights[] = {118, 109, 101, 109, 121};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(art->getBuckets()[i].size.width, widths[i]) << i;
        EXPECT_FLOAT_EQ(art->getBuckets()[i].size.height, heights[i]) << i;
    }
    EXPECT_FLOAT_EQ(art->getBucketRowPosition().y, -35 - 70);
}

TEST_F(BucketTest, ABubbleInABucketScoresItsValueDoubledInFever)
{
    struct Case {
        int bucket;
        bool fever;
        int score;
    };
    // Values mirror around the middle bucket, from 100 at the edges to 1000 in the centre. Fever
    // doubles them: the middle gives 2000 and the first bucket 200.
    const Case cases[] = {{0, false, 100}, {1, false, 500}, {2, false, 1000}, {3, false, 500}, {4, false, 100},
                          {2, true, 2000}, {0, true, 200}};
    for (const Case& c : cases) {
        build(3);
        if (c.fever) scoring->enterFeverStatus();
        bubbleAt(insideBucket(c.bucket));
        stepUntilSettled();
        // Has to stop the test on failure, because the next lines index the first landing.
        ASSERT_EQ(landings.size(), 1u) << c.bucket;
        EXPECT_EQ(landings[0].bucket, c.bucket);
        EXPECT_EQ(landings[0].score, c.score);
        EXPECT_EQ(scores, std::vector<int>{c.score}) << c.bucket;
        EXPECT_EQ(soundCount(SOUND_INTO_POT), 1);
        EXPECT_EQ(allFell, 1);
    }
}

TEST_F(BucketTest, ScoringShotsBuildTheComboAndStartFeverAMissEndsIt)
{
    scoring->onShootHit(Vec2(320, 500));
    scoring->onShootHit(Vec2(320, 500));
    scoring->onShootHit(Vec2(320, 500));
    // The counted reference keeps the tip alive after the area removes it, so its parent can still
    // be asked for further down.
    engine::RefPtr<engine::Armature> tip;
    for (engine::Node* child : scoring->getChildren())
        if (auto* a = dynamic_cast<engine::Armature*>(child)) tip = a;
    ASSERT_TRUE(tip) << "combo 3 shows the tip";
    EXPECT_EQ(tip->getBone("combo_num")->getDisplayIndex(), 0);
    frames(48);
    EXPECT_EQ(tip->getParent(), nullptr) << "the tip goes when it has played";

    // These two shots bring the combo to 4 and 5, which is not yet enough. The next one makes 6
    // and starts fever.
    scoring->onShootHit(Vec2(320, 500));
    scoring->onShootHit(Vec2(320, 500));
    EXPECT_FALSE(scoring->isFever());
    scoring->onShootHit(Vec2(320, 500));
    EXPECT_EQ(scoring->getCombo(), 6);
    EXPECT_TRUE(scoring->isFever());
    EXPECT_EQ(feverStarted, 1);
    EXPECT_EQ(soundCount(SOUND_BOILING), 1);
    EXPECT_EQ(scoring->getEffectsNode()->getChildrenCount(), 3u) << "three flames";
    EXPECT_EQ(scoring->bucketScoreNow(2), 2000);
    scoring->onShootHit(Vec2(320, 500));
    EXPECT_EQ(feverStarted, 1) << "fever starts once";

    // One miss undoes the whole state at once: combo, flames and doubled scores. The back jar must
    // also stand exactly at the bucket row's position when fever is over.
    scoring->onShootLost();
    EXPECT_FALSE(scoring->isFever());
    EXPECT_EQ(scoring->getCombo(), 0);
    EXPECT_EQ(scoring->getEffectsNode()->getChildrenCount(), 0u);
    EXPECT_EQ(scoring->getBackJarNode()->getPosition(), scoring->getBucketRowPosition());
    EXPECT_EQ(scoring->bucketScoreNow(2), 1000);
}

TEST_F(BucketTest, EnergyOfAShotFollowsComboAndBursts)
{
    struct Case {
        int comboBefore;
        int exploded; // bursts minus one
        bool lost;
        float units;
    };
    // Units are given before the bonus factor: 5 units at 1.5 must arrive as 7.5, and 11 as 16.5.
    // These products are exact in binary, so the floats can be compared for equality. The row with
    // eight earlier shots is already in fever, which starts at combo 6.
    const Case cases[] = {{0, 0, false, 5}, {8, 11, false, 20}, {2, 2, false, 11}, {3, 0, true, 2}};
    for (const Case& c : cases) {
        build(1);
        scoring->setBonusFactor(1.5f);
        for (int i = 0; i < c.comboBefore; ++i) scoring->onShootHit(Vec2(320, 500));
        // Drops the energy of the lead-up shots. The comparison below then also proves that the
        // measured shot reports energy exactly once.
        energies.clear();
        scoring->setExplodedNum(c.exploded);
        if (c.lost)
            scoring->onShootLost();
        else
            scoring->onShootHit(Vec2(320, 500));
        EXPECT_EQ(energies, std::vector<float>{c.units * 1.5f}) << c.comboBefore << " " << c.exploded;
    }
}

TEST_F(BucketTest, MissesInARowPlayEverSadderSounds)
{
    // Four misses against three sounds: the fourth has to stay on the last sound and not run past
    // it.
    for (int i = 0; i < 4; ++i) scoring->onShootLost();
    std::vector<int> fails;
    // Other effects may be recorded in between, so the fail sounds are picked out by their range
    // of ids, keeping their order.
    for (int id : sounds)
        if (id >= SOUND_FAIL1 && id <= SOUND_FAIL3) fails.push_back(id);
    EXPECT_EQ(fails, (std::vector<int>{SOUND_FAIL1, SOUND_FAIL2, SOUND_FAIL3, SOUND_FAIL3}));
    scoring->onShootHit(Vec2(320, 500));
    scoring->onShootLost();
    EXPECT_EQ(soundCount(SOUND_FAIL1), 2) << "a scoring shot starts the count over";
}

TEST_F(BucketTest, BurstScoresGrowWithTheCombo)
{
    scoring->addExploadeScore(Vec2(100, 600));
    for (int i = 0; i < 4; ++i) scoring->onShootHit(Vec2(320, 500));
    // Discards the burst scored at combo 0 and anything the shots added, so that just the burst at
    // combo 4, worth 25, is compared.
    scores.clear();
    scoring->addExploadeScore(Vec2(100, 600));
    EXPECT_EQ(scores, std::vector<int>{25});
    build(1);
    scoring->addExploadeScore(Vec2(100, 600));
    EXPECT_EQ(scores, std::vector<int>{5});
}

TEST_F(BucketTest, NothingInTheAirRaisesNoTimedCallback)
{
    // Three idle seconds without a bubble must not count as everything having fallen. The same
    // wait after a landing shows that the report isn't repeated.
    frames(24 * 3);
    EXPECT_EQ(allFell, 0);
    bubbleAt(insideBucket(1));
    stepUntilSettled();
    EXPECT_EQ(allFell, 1);
    frames(24 * 3);
    EXPECT_EQ(allFell, 1);
}

TEST_F(BucketTest, ABubbleOutsideTheWallLeavesWithoutScore)
{
    Bubble* b = bubbleAt(insideBucket(2));
    // Places the bubble 50 beyond the right wall and checks at once, without stepping a frame, so
    // physics can't move it first. It ends with bucket -1 and no score, but still counts as
    // fallen.
    b->setPosition(scoring->getWallRect().getMaxX() + 50, 400);
    scoring->checkDroppedBubbles();
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].bucket, -1);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(allFell, 1);
}

TEST_F(BucketTest, EveryBubbleThatEntersEndsExactlyOnce)
{
    for (long seed : {11L, 12L, 13L}) {
        build(seed);
        // build() does not empty this list. The bubbles of the previous seed can be released here
        // because build() has already cleared the landings that point to them.
        ended.clear();
        // Green creatures throw out extra bubbles, which must end too.
        for (int i = 0; i < 4; ++i) scoring->onShootHit(Vec2(320, 500));
        for (Spider* s : scoring->getSpiders()) s->changeSpiderColor(Spider::green);
        // Gives the newly arrived creatures time to walk to their slots and get their physics
        // bodies before bubbles fall on them.
        frames(24);
        std::set<const Bubble*> dropped;
        GameRandom::Stream random(1, 2, static_cast<unsigned short>(seed));
        engine::Node* field = engine::Node::create();
        view->addChild(field, 6);
        for (int batch = 0; batch < 4; ++batch) {
            BubbleSet set;
            for (int i = 0; i < 25; ++i) {
                Bubble* b = Bubble::create(Bubble::bubble_normal, i % 5);
                // Twenty-five bubbles in 11 columns fill rows 0 to 2 of a batch, and the next
                // batch starts three rows on, so no two bubbles share a cell. For example, i = 24
                // in batch 1 is column 2, row 5.
                b->setCell(i % 11, batch * 3 + i / 11);
                b->setPosition(30 + 580 * random.unit(), 350 + 550 * random.unit());
                b->setEffectDelay(random.unit());
                field->addChild(b);
                set.insert(b);
                dropped.insert(b);
            }
            scoring->onDropBubbles(set);
            // Half a second is short enough for batches to overlap in the air.
            frames(12);
        }
        stepUntilSettled(24 * 120);
        EXPECT_FALSE(scoring->hasFallingBubbles()) << seed;
        std::map<const Bubble*, int> ends;
        // Counting by address works because the fixture holds a reference to each landed bubble,
        // so one address can't stand for two bubbles.
        for (const auto& l : landings) ++ends[l.bubble];
        for (const auto& [bubble, count] : ends) EXPECT_EQ(count, 1) << "a bubble ended twice, seed " << seed;
        for (const Bubble* b : dropped) EXPECT_EQ(ends.count(b), 1u) << "a dropped bubble never ended, seed " << seed;
        EXPECT_GT(ends.size(), dropped.size()) << "green creatures threw extra bubbles, seed " << seed;
        int inArea = 0;
        for (engine::Node* child : scoring->getChildren()) inArea += dynamic_cast<Bubble*>(child) != nullptr;
        EXPECT_EQ(inArea, 0);
        int scored = 0;
        for (const auto& l : landings) scored += l.score;
        EXPECT_GT(scored, 0);
    }
}
