/*
 * Checks the hexagonal grid's arithmetic: cells to centres, cells to their six neighbours, points
 * back to cells, and the cells that a thick segment or a circle reaches. All tests but the pivot
 * one share the same standard layout. Expected answers come from written-out coordinates, from
 * brute-force searches, or from a second query on the same map. The searches take their centres
 * from getCellPosition, so when a layout test fails too, look there first. Random cases use fixed
 * seeds and repeat from run to run on the same standard library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "GeometryTestSupport.h"

using engine::Vec2;
using Cell = BeehiveMap::CellPos;

namespace {
constexpr float R = StandardField::R;
constexpr float H = 50.38690f; // R * sqrt(3)

// Cell (0, 0) is the reference cell, centred at (-10R, -R). With R about 29.09 that is roughly
// (-290.9, -29.1).
BeehiveMap standardMap() { return BeehiveMap(R, 0, 0, Vec2(-R * 10, -R)); }

// Brute force: the cell whose centre is nearest, with the distance to the runner-up.
Cell nearestCell(const BeehiveMap& map, const Vec2& p, double& margin)
{
    double best = 1e300, second = 1e300;
    Cell found;
    // The scanned block reaches well past the area the random points are drawn from, so the true
    // nearest cell is always among the candidates.
    for (int row = -6; row < 40; ++row)
        for (int column = -6; column < 26; ++column) {
            Vec2 c = map.getCellPosition(column, row);
            double d = std::hypot(double(p.x) - c.x, double(p.y) - c.y);
            if (d < best) {
                // The old best becomes the runner-up. Distances 10, 5, 7 in that order leave best
                // = 5 and second = 7, a margin of 2.
                second = best;
                best = d;
                found = {column, row};
            } else if (d < second) {
                second = d;
            }
        }
    margin = second - best;
    return found;
}
} // namespace

TEST(BeehiveMapLayout, StandardFieldCentres)
{
    BeehiveMap map = standardMap();
    EXPECT_NEAR(map.getRowHeight(), H, 1e-4);
    // Eleven even-row bubbles span the 640-point width around the node's origin, row 0 one radius below it.
    EXPECT_NEAR(map.getCellPosition(0, 0).x, -10 * R, 1e-3);
    EXPECT_NEAR(map.getCellPosition(10, 0).x, 10 * R, 1e-3);
    EXPECT_NEAR(map.getCellPosition(5, 0).y, -R, 1e-4);
    EXPECT_NEAR(map.getCellPosition(0, 1).x, -9 * R, 1e-3);
    EXPECT_NEAR(map.getCellPosition(0, 1).y, -R - H, 1e-3);
    // Odd rows start one radius further right and hold ten cells, so column 9 lies at -10R + R +
    // 18R = 9R.
    EXPECT_NEAR(map.getCellPosition(9, 29).x, 9 * R, 1e-3);
}

TEST(BeehiveMapLayout, ReferenceCellSitsOnItsPoint)
{
    // The wheel places its pivot cell at the node's origin, shifted by a radius on odd rows.
    const std::pair<int, int> pivots[] = {{10, 7}, {10, 8}, {6, 5}, {5, 4}, {0, 0}, {3, -3}};
    for (auto [column, row] : pivots) {
        // For row -3 the remainder is -1, which still counts as true, so negative odd rows get the
        // shift as well.
        Vec2 p0(row % 2 ? R : 0, 0);
        BeehiveMap map(R, column, row, p0);
        Vec2 c = map.getCellPosition(column, row);
        EXPECT_NEAR(c.x, p0.x, 1e-3) << column << "," << row;
        EXPECT_NEAR(c.y, p0.y, 1e-3) << column << "," << row;
    }
}

TEST(BeehiveMapNeighbours, TableOrderPerParity)
{
    BeehiveMap map = standardMap();
    std::array<Cell, 6> even = map.getRoundCellPos(4, 2);
    // The order is upper left, upper right, left, right, lower left, lower right. From an even row
    // the diagonal neighbours have columns c - 1 and c; from an odd row, c and c + 1.
    std::array<Cell, 6> expectEven = {Cell{3, 1}, Cell{4, 1}, Cell{3, 2}, Cell{5, 2}, Cell{3, 3}, Cell{4, 3}};
    EXPECT_EQ(even, expectEven);
    std::array<Cell, 6> odd = map.getRoundCellPos(4, 3);
    std::array<Cell, 6> expectOdd = {Cell{4, 2}, Cell{5, 2}, Cell{3, 3}, Cell{5, 3}, Cell{4, 4}, Cell{5, 4}};
    EXPECT_EQ(odd, expectOdd);
    // A negative odd row counts as odd.
    EXPECT_EQ(map.getRoundCellPos(4, -1)[0], (Cell{4, -2}));
}

TEST(BeehiveMapNeighbours, EveryNeighbourTouches)
{
    BeehiveMap map = standardMap();
    for (int row = -3; row < 6; ++row)
        for (int column = -1; column < 3; ++column) {
            Vec2 c = map.getCellPosition(column, row);
            std::array<Cell, 6> round = map.getRoundCellPos(column, row);
            for (int k = 0; k < 6; ++k) {
                Vec2 n = map.getCellPosition(round[k].column, round[k].row);
                // A diagonal neighbour is R across and R * sqrt(3) down or up, and the root of R²
                // + 3R² is 2R, the same as for a side neighbour.
                EXPECT_NEAR(c.distance(n), 2 * R, 1e-3) << column << "," << row << " #" << k;
                // Indices 0, 1 lie above, 4, 5 below, 2 left and 3 right.
                if (k < 2) {
                    EXPECT_GT(n.y, c.y + 1);
                }
                if (k >= 4) {
                    EXPECT_LT(n.y, c.y - 1);
                }
                // Each pair runs from left to right, so even indices lie left of the cell, by R on
                // the diagonals and 2R at the side.
                if (k % 2 == 0) {
                    EXPECT_LT(n.x, c.x);
                } else {
                    EXPECT_GT(n.x, c.x);
                }
            }
        }
}

TEST(BeehiveMapPointToCell, EveryCentreOfA30RowFieldRoundTrips)
{
    BeehiveMap map = standardMap();
    // Rows above the top too: they must number their cells like every other row.
    for (int row = -3; row < 30; ++row)
        for (int column = 0; column < 11 - BeehiveMap::rowParity(row); ++column) {
            Cell cell = map.getCellOnPoint(map.getCellPosition(column, row));
            EXPECT_EQ(cell, (Cell{column, row}));
        }
}

TEST(BeehiveMapPointToCell, PointsJustEitherSideOfEveryBorder)
{
    BeehiveMap map = standardMap();
    // Far above float rounding at these coordinates, yet tiny beside the 29.09 from a centre to
    // its border, so each probe falls clearly on one side.
    const float eps = 0.01f;
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 11 - BeehiveMap::rowParity(row); ++column) {
            Vec2 c = map.getCellPosition(column, row);
            for (const Cell& n : map.getRoundCellPos(column, row)) {
                Vec2 m = map.getCellPosition(n.column, n.row);
                Vec2 u = (m - c).getNormalized();
                Vec2 mid = (c + m) * 0.5f;
                EXPECT_EQ(map.getCellOnPoint(mid - u * eps), (Cell{column, row})) << column << "," << row;
                // The neighbour may lie outside the field, such as column -1 or row -1; the point
                // lookup must name it all the same and not clamp it.
                EXPECT_EQ(map.getCellOnPoint(mid + u * eps), n) << column << "," << row;
            }
        }
}

TEST(BeehiveMapPointToCell, RandomPointsFindTheNearestCentre)
{
    BeehiveMap map = standardMap();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-330, 330), y(-1600, 120);
    int checked = 0;
    for (int k = 0; k < 3000; ++k) {
        Vec2 p(x(rng), y(rng));
        double margin;
        Cell expect = nearestCell(map, p, margin);
        // Almost equally near centres could be ordered either way by float rounding, so such
        // points prove nothing.
        if (margin < 1e-3) continue;
        ASSERT_EQ(map.getCellOnPoint(p), expect) << p.x << "," << p.y;
        ++checked;
    }
    // Guards the skip above: if 100 or more points were passed over, the test would no longer be
    // checking enough.
    EXPECT_GT(checked, 2900);
}

TEST(BeehiveMapPointToCell, WildPointsStayDefined)
{
    BeehiveMap map = standardMap();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN, infinity or a float beyond int's range to int is undefined in C++, so the
    // lookup has to deal with these before it casts. The cell it answers is left open.
    const Vec2 points[] = {{nan, 0}, {0, nan}, {inf, -inf}, {-inf, inf}, {3e38f, -3e38f}, {1e9f, 1e9f}};
    for (const Vec2& p : points) {
        int column = 0, row = 0;
        map.getCellOnPoint(p, column, row); // must neither crash nor overflow
        SUCCEED();
    }
}

TEST(BeehiveMapCellsOnLine, MatchesABruteForceCapsule)
{
    BeehiveMap map = standardMap();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-340, 340), y(-1600, 150), rad(0, 40);
    for (int k = 0; k < 2000; ++k) {
        Vec2 a(x(rng), y(rng)), b(x(rng), y(rng));
        if (k % 10 == 0) b = a + Vec2(x(rng), y(rng)).getNormalized() * 3.0f; // short segments too
        // Every seventh query has no thickness, which leaves a reach of just R: the segment itself
        // must touch the bubble's circle.
        float radius = k % 7 == 0 ? 0.0f : rad(rng);
        std::vector<BeehiveMap::CellPosPV> found = map.getCellsOnLine(a, b, radius);

        // The capsule in double precision; cells within a hair of its border may go either way.
        double reach = double(radius) + R;
        double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
        std::set<std::pair<int, int>> inside, border;
        for (int row = -8; row < 40; ++row)
            for (int column = -8; column < 26; ++column) {
                Vec2 c = map.getCellPosition(column, row);
                // Clamping t gives the capsule its round ends. For a = (0, 0), b = (10, 0) and a
                // centre at (13, 4), t = 1.3 becomes 1 and the distance is hypot(3, 4) = 5.
                double t = ((c.x - a.x) * dx + (c.y - a.y) * dy) / (len * len);
                t = std::clamp(t, 0.0, 1.0);
                double dist = std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
                if (std::fabs(dist - reach) < 1e-2)
                    border.insert({column, row});
                else if (dist < reach)
                    inside.insert({column, row});
            }
        std::set<std::pair<int, int>> got;
        for (const auto& cell : found) {
            ASSERT_TRUE(got.insert({cell.column, cell.row}).second) << "listed twice";
            Vec2 c = map.getCellPosition(cell.column, cell.row);
            // pv is measured from a along the segment's direction: x is the way along it, y the
            // signed offset, positive to the left. Neither is clamped, so the centre (13, 4)
            // beside a segment from (0, 0) to (10, 0) has pv (13, 4).
            EXPECT_NEAR(cell.pv.x, ((c.x - a.x) * dx + (c.y - a.y) * dy) / len, 1e-2);
            EXPECT_NEAR(cell.pv.y, (-(c.x - a.x) * dy + (c.y - a.y) * dx) / len, 1e-2);
        }
        // Compared both ways: no clear hit may be missing, and whatever was found must be a clear
        // hit or a border case.
        for (const auto& cell : inside) EXPECT_TRUE(got.count(cell)) << "missed " << cell.first << "," << cell.second;
        for (const auto& cell : got)
            EXPECT_TRUE(inside.count(cell) || border.count(cell)) << "extra " << cell.first << "," << cell.second;
        // Cells come in order of their way along the segment; equal values are allowed.
        for (size_t i = 1; i < found.size(); ++i) EXPECT_LE(found[i - 1].pv.x, found[i].pv.x);
    }
}

TEST(BeehiveMapCellsOnLine, ZeroLengthSegmentIsTheCircleAroundItsStart)
{
    BeehiveMap map = standardMap();
    const Vec2 starts[] = {{0, -R}, {13.5f, -200.25f}, {-300, -1000}};
    for (const Vec2& a : starts)
        for (float radius : {0.0f, 7.27f, 40.0f}) {
            auto line = map.getCellsOnLine(a, a, radius);
            auto circle = map.getCellsInCircle(a, radius);
            // With radius 0 the reach is only R, and touching circles leave gaps between them. A
            // new start must lie within R of some centre, or this fails.
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.size(), circle.size());
            for (size_t i = 0; i < line.size(); ++i) {
                EXPECT_EQ(line[i].column, circle[i].column);
                EXPECT_EQ(line[i].row, circle[i].row);
                EXPECT_EQ(line[i].pv, circle[i].pv);
            }
        }
}

TEST(BeehiveMapCellsOnLine, NegativeRadiusCountsAsZero)
{
    BeehiveMap map = standardMap();
    Vec2 a(-100, -50), b(120, -400);
    auto zero = map.getCellsOnLine(a, b, 0);
    // Taken literally, -80 would give a reach of about -50.9, which a comparison of squares would
    // mistake for a wider one than R.
    auto negative = map.getCellsOnLine(a, b, -80);
    ASSERT_EQ(zero.size(), negative.size());
    for (size_t i = 0; i < zero.size(); ++i) EXPECT_EQ(zero[i].pv, negative[i].pv);
}

TEST(BeehiveMapCellsInCircle, ACellAndItsRingNearestFirst)
{
    BeehiveMap map = standardMap();
    Vec2 centre = map.getCellPosition(4, 6);
    auto cells = map.getCellsInCircle(centre, 2 * R); // reach 3R: the six neighbours at 2R, not the next ring
    // The next cells out are 2R * sqrt(3), about 100.8, away, beyond the reach of 3R, about 87.3.
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].column, 4);
    EXPECT_EQ(cells[0].row, 6);
    EXPECT_FLOAT_EQ(cells[0].pv.x, 0);
    for (size_t i = 1; i < cells.size(); ++i) {
        // For a circle, pv.x is the plain distance from its centre and pv.y stays 0.
        EXPECT_NEAR(cells[i].pv.x, 2 * R, 1e-3);
        EXPECT_EQ(cells[i].pv.y, 0);
    }
}

TEST(BeehiveMapCellsOnLine, QueriesOutOfReachFindNothing)
{
    BeehiveMap map = standardMap();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(map.getCellsOnLine({0, 0}, {nan, 5}, 5).empty());
    EXPECT_TRUE(map.getCellsOnLine({0, 0}, {inf, 5}, 5).empty());
    EXPECT_TRUE(map.getCellsOnLine({0, 0}, {1e7f, -1e7f}, 5).empty());
    // Such a circle would cover the whole field, yet the answer is empty: an oversized query is
    // refused, not cut down to size.
    EXPECT_TRUE(map.getCellsInCircle({0, 0}, 1e9f).empty());
    EXPECT_TRUE(map.getCellsInCircle({nan, 0}, 5).empty());
    EXPECT_FALSE(map.getCellsInCircle({0, 0}, nan).empty()); // a NaN radius counts as 0
}
