/*
 * These tests follow a shot from its direction to the cell it comes to rest in. get_line_sections
 * turns a start and a direction into the corner points of a bouncing path, and the tests of it use
 * a plain box with no field. The other tests build a StandardField, put bubbles into its map and
 * pass a path to get_shoot_track, get_aim_line or get_cells_on_line, which look for bubbles within
 * reach of each segment. Expected points come from hand calculation or from the distance between
 * cell centres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GeometryTestSupport.h"

using engine::Rect;
using engine::Vec2;

namespace {
constexpr float R = StandardField::R;
constexpr float COLLISION = BubbleConstants::COLLISON_RADIO;
// A wall named in the flags reflects the path, and one left out ends it. With SIDES the path can
// therefore finish only at the top or the bottom.
constexpr int SIDES = BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT;
const Rect BOX(0, 0, 100, 200);
} // namespace

TEST(BubbleMapPath, RefusesZeroDirectionsAndOutsideStarts)
{
    std::vector<Vec2> out;
    // A refused call still leaves the start as the single point in out, so the old contents of the
    // vector are gone even on false.
    EXPECT_FALSE(BubbleMap::get_line_sections({50, 10}, {0, 0}, BOX, SIDES, 0, out));
    EXPECT_EQ(out, std::vector<Vec2>{Vec2(50, 10)});
    EXPECT_FALSE(BubbleMap::get_line_sections({150, 10}, {0, 1}, BOX, SIDES, 0, out));
    EXPECT_EQ(out, std::vector<Vec2>{Vec2(150, 10)});
    EXPECT_FALSE(BubbleMap::get_line_sections({50, 10}, {NAN, 1}, BOX, SIDES, 0, out));
}

TEST(BubbleMapPath, FireballLeavesThroughTheFirstWallInOneSegment)
{
    std::vector<Vec2> out;
    EXPECT_TRUE(BubbleMap::get_line_sections({50, 10}, {1, 1}, BOX, 0, 0, out));
    ASSERT_EQ(out.size(), 2u);
    // From (50, 10) the diagonal has 50 to go to the right wall, so it leaves at y = 10 + 50 = 60.
    // With no wall flagged, that first crossing is the end.
    EXPECT_NEAR(out[1].x, 100, 1e-4);
    EXPECT_NEAR(out[1].y, 60, 1e-4);
}

TEST(BubbleMapPath, SideWallsReflectAndTheTopEndsThePath)
{
    std::vector<Vec2> out;
    EXPECT_TRUE(BubbleMap::get_line_sections({50, 0}, {1, 1}, BOX, SIDES, 0, out));
    // The diagonal climbs as far as it travels sideways: 50 to the right wall, 100 across to the
    // left wall at y = 150, then the last 50 up to the top at x = 50.
    const std::vector<Vec2> expect = {{50, 0}, {100, 50}, {0, 150}, {50, 200}};
    ASSERT_EQ(out.size(), expect.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, expect[i].x, 1e-3) << i;
        EXPECT_NEAR(out[i].y, expect[i].y, 1e-3) << i;
    }
}

TEST(BubbleMapPath, TheWheelReflectsOffTheTopAndEndsAtTheBottom)
{
    std::vector<Vec2> out;
    // With the top reflecting as well, the bottom is the one open edge left, so a vertical shot
    // makes two sections and three points.
    int flags = SIDES | BubbleMap::WALL_TOP;
    EXPECT_TRUE(BubbleMap::get_line_sections({50, 20}, {0, 1}, BOX, flags, 0, out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], Vec2(50, 200));
    EXPECT_EQ(out[2], Vec2(50, 0));
}

TEST(BubbleMapPath, AimLineIsCutAfterTenSectionsAndReportsIt)
{
    std::vector<Vec2> out;
    // Shallow enough to bounce between the sides far more than ten times before the top.
    EXPECT_FALSE(BubbleMap::get_line_sections({50, 0}, {1, 0.1f}, BOX, SIDES, 10, out));
    // Ten sections have eleven end points, counting the start. At slope 0.1 the first half
    // crossing climbs 5 and the next nine climb 10 each, so the cut comes near y = 95, far below
    // the top at 200. That is why the call returns false although out is filled.
    EXPECT_EQ(out.size(), 11u);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(out[i].x == 0 || out[i].x == 100);
}

TEST(BubbleMapPath, AHorizontalShotIsBounded)
{
    std::vector<Vec2> out;
    // The height never changes, so no open edge is ever reached. A limit of 0 therefore still has
    // to stop at MAX_PATH_SECTIONS.
    EXPECT_FALSE(BubbleMap::get_line_sections({50, 80}, {-1, 0}, BOX, SIDES, 0, out));
    EXPECT_EQ(out.size(), size_t(BubbleMap::MAX_PATH_SECTIONS) + 1);
    for (const Vec2& p : out) EXPECT_EQ(p.y, 80);
    // Nearly horizontal directions take the side walls first, and still end at the top.
    EXPECT_TRUE(BubbleMap::get_line_sections({50, 80}, {1, 0.005f}, BOX, SIDES, 0, out));
    // The climb is 120 at 0.5 for each full crossing, about 241 sections with the half one at the
    // start. MAX_PATH_SECTIONS must leave room for that, or this shot would be reported as cut.
    EXPECT_NEAR(out.back().y, 200, 1e-3);
    EXPECT_EQ(out[1].x, 100);
}

TEST(BubbleMapTrack, StraightUpOnAnEmptyFieldEndsOnRowZero)
{
    StandardField field;
    std::vector<Vec2> path = field.shotPath({0, 1});
    ASSERT_EQ(path.size(), 2u);
    BubbleMap::ShootTrack track;
    ASSERT_TRUE(field.map.get_shoot_track(path, COLLISION, StandardField::W, track));
    // A null hit with a row of 0 means that the shot reached the top without touching a bubble.
    // Column 5 is the middle of columns 0 to 10.
    EXPECT_EQ(track.hit, nullptr);
    EXPECT_EQ(track.row, 0);
    EXPECT_EQ(track.column, 5);
    EXPECT_EQ(track.points, path);
}

TEST(BubbleMapTrack, NeedsTwoPoints)
{
    StandardField field;
    BubbleMap::ShootTrack track;
    // The odd value 77 shows whether a refused call wrote to the track.
    track.column = 77;
    EXPECT_FALSE(field.map.get_shoot_track({}, COLLISION, 11, track));
    EXPECT_FALSE(field.map.get_shoot_track({Vec2(0, 0)}, COLLISION, 11, track));
    EXPECT_EQ(track.column, 77);
    std::vector<Vec2> out;
    EXPECT_FALSE(field.map.get_aim_line({Vec2(0, 0)}, COLLISION, out));
    std::vector<BubbleMap::CellOnLine> cells;
    EXPECT_FALSE(field.map.get_cells_on_line({}, COLLISION, cells));
}

TEST(BubbleMapTrack, HitStopsAtTheContactAndRestsBesideIt)
{
    StandardField field;
    field.map.setCell(5, 2, fakeBubble(1));
    std::vector<Vec2> path = field.shotPath({0, 1});
    BubbleMap::ShootTrack track;
    ASSERT_TRUE(field.map.get_shoot_track(path, COLLISION, StandardField::W, track));
    EXPECT_EQ(track.hit, fakeBubble(1));
    ASSERT_EQ(track.points.size(), 2u);
    Vec2 centre = field.map.getCellPosition(5, 2);
    // The last point is moved back from the end of the path to where the two centres are exactly R
    // + COLLISION apart.
    EXPECT_NEAR(track.points[1].distance(centre), R + COLLISION, 1e-3);
    EXPECT_EQ(track.row, 3); // (4, 3) or (5, 3): both lie one radius beside the path at the same depth
    EXPECT_TRUE(track.column == 4 || track.column == 5);
}

TEST(BubbleMapTrack, OddRowsNeverLandInTheLastColumn)
{
    StandardField field;
    // Up along the right wall into a bubble at the end of row 0: (9, 1) and (10, 1) are passed at the same depth.
    field.map.setCell(10, 0, fakeBubble(1));
    Rect rect = field.shotRect();
    // The path is built by hand because it has to run exactly along the right edge of the shot
    // rectangle, where the choice between the two cells is tightest.
    std::vector<Vec2> path = {Vec2(rect.getMaxX(), -400), Vec2(rect.getMaxX(), -R)};
    BubbleMap::ShootTrack track;
    ASSERT_TRUE(field.map.get_shoot_track(path, COLLISION, StandardField::W, track));
    EXPECT_EQ(track.hit, fakeBubble(1));
    EXPECT_EQ(track.row, 1);
    EXPECT_EQ(track.column, 9);

    // And across many shots on many random fields.
    std::mt19937 rng(3);
    // The range is about 20 to 160 degrees, which keeps the shots clear of the nearly horizontal
    // paths tested above.
    std::uniform_real_distribution<float> angle(0.35f, 2.79f);
    for (int level = 0; level < 40; ++level) {
        StandardField f;
        // Levels have 2 to 13 rows. The running number n gives each bubble its own fake pointer,
        // so a hit can be traced back to one cell.
        int n = 0, rows = 2 + level % 12;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 11 - BeehiveMap::rowParity(row); ++column)
                if (rng() % 3) f.map.setCell(column, row, fakeBubble(n++));
        for (int shot = 0; shot < 50; ++shot) {
            float a = angle(rng);
            BubbleMap::ShootTrack t;
            ASSERT_TRUE(f.map.get_shoot_track(f.shotPath({std::cos(a), std::sin(a)}), COLLISION, 11, t));
            // A negative row names no cell in the map, so the checks on the resting cell are
            // skipped for it.
            if (t.row >= 0) {
                EXPECT_LT(t.column, 11 - BeehiveMap::rowParity(t.row));
                EXPECT_GE(t.column, 0);
                // The resting cell must be empty, or placing the shot would replace a bubble.
                EXPECT_EQ(f.map.getCell(t.column, t.row), nullptr);
            }
            if (t.hit) {
                // The contact point is one reach from the centre of the bubble touched.
                bool touches = false;
                // The track gives only the bubble pointer, so the grid is searched for its cell to
                // get the centre.
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < 11; ++column)
                        if (f.map.getCell(column, row) == t.hit)
                            touches = std::fabs(t.points.back().distance(f.map.getCellPosition(column, row)) -
                                                (R + COLLISION)) < 1e-2;
                EXPECT_TRUE(touches);
            }
        }
    }
}

TEST(BubbleMapTrack, BouncesKeepEveryPointOfThePath)
{
    StandardField field;
    std::vector<Vec2> path = field.shotPath({std::cos(0.4f), std::sin(0.4f)});
    // More than three points means at least two bounces, without which the comparison below would
    // prove little.
    ASSERT_GT(path.size(), 3u);
    BubbleMap::ShootTrack track;
    ASSERT_TRUE(field.map.get_shoot_track(path, COLLISION, StandardField::W, track));
    EXPECT_EQ(track.points, path);
    EXPECT_EQ(track.row, 0);
}

TEST(BubbleMapAimLine, StopsAtTheFirstContactOrRunsTheWholePath)
{
    StandardField field;
    std::vector<Vec2> path = field.shotPath({std::cos(0.5f), std::sin(0.5f)});
    std::vector<Vec2> aim;
    ASSERT_TRUE(field.map.get_aim_line(path, COLLISION, aim));
    EXPECT_EQ(aim, path);

    field.fillRows(0, 3);
    BubbleMap::ShootTrack track;
    ASSERT_TRUE(field.map.get_shoot_track(path, COLLISION, StandardField::W, track));
    ASSERT_TRUE(field.map.get_aim_line(path, COLLISION, aim));
    // Both calls must cut the path at the same contact, or the line shown to the player would
    // differ from the flight of the shot.
    EXPECT_EQ(aim, track.points);
    EXPECT_LT(aim.size(), path.size() + 1);
}

TEST(BubbleMapCellsOnPath, EachBubbleOnceInOrderAlongThePath)
{
    StandardField field;
    field.fillRows(0, 5);
    // A two-segment path whose bounce point sits next to bubbles that both segments pass.
    Vec2 a = field.map.getCellPosition(2, 5) + Vec2(0, -200);
    // This point is one R from the centre of cell (0, 3), so both segments pass that bubble and it
    // would be listed twice if repeats were not dropped.
    Vec2 bounce = field.map.getCellPosition(0, 3) + Vec2(-R, 0);
    Vec2 b = field.map.getCellPosition(3, 0);
    std::vector<BubbleMap::CellOnLine> cells;
    ASSERT_TRUE(field.map.get_cells_on_line({a, bounce, b}, COLLISION, cells));
    ASSERT_FALSE(cells.empty());
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_NE(cells[i].bubble, cells[j].bubble);
    // Along the first segment p grows; the found cells include the bubble at the bounce.
    auto first = field.map.getCellsOnLine(a, bounce, COLLISION);
    size_t onFirst = 0;
    // getCellsOnLine returns empty cells too. Counting the occupied ones tells how many leading
    // entries of cells belong to the first segment, and only those share one scale for pv.x.
    for (const auto& c : first) onFirst += field.map.getCell(c.column, c.row) != nullptr;
    for (size_t i = 1; i < onFirst; ++i) EXPECT_LE(cells[i - 1].pv.x, cells[i].pv.x);
    bool bounceCell = false;
    for (const auto& c : cells) bounceCell |= c.bubble == field.map.getCell(0, 3);
    EXPECT_TRUE(bounceCell);
}
