// After every shot of random shot sequences on random levels, the grid, the map's cell table and the colour
// counts agree, and every grid bubble stands on its cell as a child of the field.
#include <cmath>
#include <random>
#include <sstream>

#include "InGame/BubblePetSkill.h"
#include "field/FieldTestSupport.h"

using namespace fieldtest;
using engine::Vec2;

namespace {
// Plays random shots on random levels and, after each one, compares three records of the same
// bubbles: the grid rows, the map's cell table and the colour counts. One generator with a fixed
// seed deals both levels and shots, so a failure is reached again by running the test from its
// start. The fixture's check walks the grid, recounts the colours itself and returns a text, empty
// when all agree. A shot is played out before the check, so the records are compared with the
// field at rest.
LevelData randomLevel(std::mt19937& rng)
{
    std::uniform_int_distribution<int> rowsOf(2, 14), percent(0, 99), colourOf(0, 4);
    LevelData level = levelOf({});
    const int rows = rowsOf(rng);
    for (int r = 0; r < rows; ++r) {
        // Even rows have 11 cells and odd rows 10. A roll below 12 leaves the cell empty and one
        // of 31 or more keeps the plain kind, so about 69 in 100 cells are plain.
        for (int c = 0; c < 11 - r % 2; ++c) {
            int p = percent(rng);
            if (p < 12) continue;
            int kind = Bubble::bubble_normal;
            if (p < 17) kind = Bubble::bubble_black;
            else if (p < 21) kind = Bubble::bubble_cloud;
            else if (p < 23) kind = Bubble::bubble_blackhole;
            else if (p < 24) kind = Bubble::bubble_lineblast;
            else if (p < 25) kind = Bubble::bubble_frobble;
            else if (p < 26) kind = Bubble::bubble_arcane;
            else if (p < 27) kind = Bubble::bubble_card;
            else if (p < 28) kind = Bubble::bubble_pivot;
            else if (p < 31) kind = Bubble::bubble_save;
            int colour = kind == Bubble::bubble_blackhole || kind == Bubble::bubble_frobble ? -3 : colourOf(rng);
            if (kind == Bubble::bubble_black || kind == Bubble::bubble_lineblast || kind == Bubble::bubble_arcane ||
                kind == Bubble::bubble_pivot)
                colour = -1;
            level.graph.push_back({c, r, colour, kind});
            // About half of the save bubbles get a group, so levels mix grouped and ungrouped
            // ones.
            if (kind == Bubble::bubble_save && percent(rng) < 50)
                level.groups.push_back({c, r, static_cast<int>(percent(rng) % 3)});
        }
    }
    return level;
}

// Any shot the launcher can fire: plain (mostly a colour on the grid), rainbow, fireball or a pet skill of any
// skill and level.
Bubble* randomShot(std::mt19937& rng, GameBase* field)
{
    std::uniform_int_distribution<int> percent(0, 99), colourOf(0, 4), skillOf(1, 5), levelOf(1, 3);
    const int p = percent(rng);
    // The bounds are cumulative: 0 to 4 rainbow, 5 to 8 fireball, 9 to 14 pet skill, 15 to 79 a
    // colour from the map, 80 to 99 any of the five.
    if (p < 5) return Bubble::create(Bubble::bubble_rainbow, -1);
    if (p < 9) return Bubble::create(Bubble::bubble_fireball, -1);
    if (p < 15) return BubblePetSkill::create(skillOf(rng), levelOf(rng), 1);
    return Bubble::create(Bubble::bubble_normal, p < 80 ? field->randColorInMap() : colourOf(rng));
}

class FieldProperty : public FieldTest {
protected:
    /// Empty when the grid, the map and the counts agree; else what is wrong.
    std::string disagreement()
    {
        std::ostringstream why;
        std::array<int, 5> counts{};
        const auto& rows = field->getRows();
        size_t filledRows = 0;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            bool filled = false;
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                Bubble* b = rows[r][c];
                if (field->getMap()->getCell(c, r) != b) why << "map and grid differ at " << c << "," << r << "; ";
                if (!b) continue;
                filled = true;
                if (b->getColumn() != c || b->getRow() != r) why << "bubble at " << c << "," << r << " thinks otherwise; ";
                if (b->getParent() != field) why << "bubble at " << c << "," << r << " is not the field's; ";
                if (c >= field->getLineWidth(r)) why << "bubble beyond its row at " << c << "," << r << "; ";
                // The colour range also keeps the index inside the five counters, since special
                // bubbles carry -1 or -3.
                if (Bubble::isColoredKind(b->getType()) && b->getColor() >= 0 && b->getColor() <= 4) ++counts[b->getColor()];
            }
            if (filled) ++filledRows;
        }
        // Nothing in the map beyond the grid.
        for (int r = -2; r < static_cast<int>(rows.size()) + 3; ++r)
            for (int c = -2; c < 14; ++c)
                if (field->getMap()->getCell(c, r) && field->getGridBubble(c, r) != field->getMap()->getCell(c, r))
                    why << "map holds an extra bubble at " << c << "," << r << "; ";
        // A row that loses its last bubble must leave the map as well, or the map's size exceeds
        // the number of filled rows.
        if (field->getMap()->size() != filledRows) why << "map rows " << field->getMap()->size() << " vs " << filledRows << "; ";
        if (counts != field->getColorCounts()) why << "colour counts differ; ";
        return why.str();
    }
};
} // namespace

TEST_F(FieldProperty, GridMapAndCountsAgreeAfterEveryShot)
{
    std::mt19937 rng(20240611);
    // About 21 to 159 degrees, so every shot goes upwards.
    std::uniform_real_distribution<float> angle(0.36f, 2.78f);
    int shotsFired = 0;
    for (int sequence = 0; sequence < 40; ++sequence) {
        build(randomLevel(rng));
        ASSERT_EQ(disagreement(), "") << "sequence " << sequence << " as placed";
        for (int shot = 0; shot < 25 && field->isReady(); ++shot) {
            Bubble* bubble = randomShot(rng, field);
            float a = angle(rng);
            ASSERT_TRUE(fire(bubble, Vec2(std::cos(a), std::sin(a))));
            ++shotsFired;
            ASSERT_EQ(disagreement(), "") << "sequence " << sequence << " shot " << shot;
            // The wait inside fire gives up after 1440 frames; a field that never settles is
            // caught here.
            ASSERT_TRUE(field->isReady() || field->getState() == GameBase::map_state_finish);
        }
    }
    // At most 40 * 25 = 1000 shots can be fired; the floor stops levels that end early from
    // emptying the test of meaning.
    EXPECT_GT(shotsFired, 500);
}
