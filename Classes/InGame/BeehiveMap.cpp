#include "InGame/BeehiveMap.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using engine::Vec2;

const BeehiveMap::CellPos BeehiveMap::ROUND_OFFSET[2][6] = {
    {{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}},
    {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}},
};

namespace {
// Split indices stay far inside int so that sums and products of them never overflow.
constexpr float SPLIT_INDEX_LIMIT = 16777216.0f;
// Range tests run on floats: a point of slack keeps rounding from dropping a cell the exact test would keep.
constexpr float RANGE_SLACK = 1.0f;

int splitIndex(float t)
{
    if (!(t > -SPLIT_INDEX_LIMIT)) return -static_cast<int>(SPLIT_INDEX_LIMIT); // NaN lands here too
    if (t > SPLIT_INDEX_LIMIT) return static_cast<int>(SPLIT_INDEX_LIMIT);
    // The floor without a library call: truncate, then step down for negative fractions.
    int i = static_cast<int>(t);
    return i - (t < static_cast<float>(i));
}

// An arithmetic shift: the halving rounds towards minus infinity.
int floorHalf(int n) { return n >> 1; }

void sortByDistance(std::vector<BeehiveMap::CellPosPV>& cells)
{
    // Ties are broken by row and column so that the order is fixed whatever the visiting order.
    std::sort(cells.begin(), cells.end(), [](const BeehiveMap::CellPosPV& l, const BeehiveMap::CellPosPV& r) {
        if (l.pv.x != r.pv.x) return l.pv.x < r.pv.x;
        if (l.row != r.row) return l.row < r.row;
        return l.column < r.column;
    });
}
} // namespace

BeehiveMap::BeehiveMap(float r, int c0, int r0, const Vec2& p0)
    : cellRadius_(r), rowHeight_(static_cast<float>(static_cast<double>(r) * 1.7320508075688772)),
      rowStep_(-rowHeight_), columnStep_(2 * r),
      zeroPosition_(p0 - Vec2(c0 * columnStep_ + (rowParity(r0) ? r : 0), -r0 * rowHeight_)), oddRowShift_(r),
      splitOrigin_(zeroPosition_.x - r - (oddRowsShifted_ ? 0 : r), zeroPosition_.y + rowHeight_),
      splitStep_(r, -rowHeight_), limit_(GEOMETRY_LIMIT * r)
{
    assert(r > 0 && "a cell needs a positive radius");
}

Vec2 BeehiveMap::getCellPosition(int column, int row) const
{
    return {zeroPosition_.x + column * columnStep_ + (rowParity(row) ? oddRowShift_ : 0),
            zeroPosition_.y + row * rowStep_};
}

std::array<BeehiveMap::CellPos, 6> BeehiveMap::getRoundCellPos(int column, int row) const
{
    int parity = oddRowsShifted_ ? rowParity(row) : 1 - rowParity(row);
    std::array<CellPos, 6> cells;
    for (int k = 0; k < 6; ++k) cells[k] = {column + ROUND_OFFSET[parity][k].column, row + ROUND_OFFSET[parity][k].row};
    return cells;
}

void BeehiveMap::getCellOnPoint(const Vec2& point, int& column, int& row) const
{
    // The plane is split into r x h rectangles; each holds parts of exactly two cells, one centred on a
    // top corner and one on the opposite bottom corner, so the nearer of those two centres decides.
    int i = splitIndex((point.x - splitOrigin_.x) / splitStep_.x);
    int j = splitIndex((point.y - splitOrigin_.y) / splitStep_.y);
    bool flag = oddRowsShifted_ != (((i + j) & 1) != 0);
    Vec2 corner(splitOrigin_.x + i * splitStep_.x, splitOrigin_.y + j * splitStep_.y);
    // Written as selections rather than branches: which corner wins is a coin toss for random points.
    Vec2 upper(corner.x + (flag ? 0 : splitStep_.x), corner.y);
    Vec2 lower(corner.x + (flag ? splitStep_.x : 0), corner.y + splitStep_.y);
    // Parity as 0 or 1 (not the signed remainder), so rows above the top number their cells like all others.
    int jp = rowParity(j);
    int up = point.distanceSquared(upper) < point.distanceSquared(lower);
    row = j - up;
    column = floorHalf(up ? i + jp - 1 : i - jp);
}

BeehiveMap::CellPos BeehiveMap::getCellOnPoint(const Vec2& point) const
{
    CellPos cell;
    getCellOnPoint(point, cell.column, cell.row);
    return cell;
}

std::vector<BeehiveMap::CellPosPV> BeehiveMap::getCellsOnLine(const Vec2& a, const Vec2& b, float radius) const
{
    std::vector<CellPosPV> cells;
    collectCellsOnLine(a, b, radius, cells);
    return cells;
}

std::vector<BeehiveMap::CellPosPV> BeehiveMap::getCellsInCircle(const Vec2& point, float radius) const
{
    std::vector<CellPosPV> cells;
    collectCellsInCircle(point, radius, cells);
    return cells;
}

bool BeehiveMap::withinLimit(const Vec2& p) const
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x - zeroPosition_.x) <= limit_ &&
           std::fabs(p.y - zeroPosition_.y) <= limit_;
}

void BeehiveMap::rowRange(float yLow, float yHigh, int& first, int& last) const
{
    first = static_cast<int>(std::floor((zeroPosition_.y - yHigh) / rowHeight_)) - 1;
    last = static_cast<int>(std::ceil((zeroPosition_.y - yLow) / rowHeight_)) + 1;
}

void BeehiveMap::columnRange(int row, float xLow, float xHigh, int& first, int& last) const
{
    float x0 = zeroPosition_.x + (rowParity(row) ? oddRowShift_ : 0);
    first = static_cast<int>(std::floor((xLow - x0) / columnStep_)) - 1;
    last = static_cast<int>(std::ceil((xHigh - x0) / columnStep_)) + 1;
}

void BeehiveMap::collectCellsOnLine(const Vec2& a, const Vec2& b, float radius, std::vector<CellPosPV>& out) const
{
    out.clear();
    if (!(radius > 0)) radius = 0;
    if (!withinLimit(a) || !withinLimit(b) || radius > limit_) return;
    Vec2 ab = b - a;
    Vec2 d = ab.getNormalized();
    if (d == Vec2::ZERO) {
        collectCellsInCircle(a, radius, out);
        return;
    }

    const float reach = radius + cellRadius_;
    const float reach2 = reach * reach;
    const float length = ab.length();
    const Vec2 across(-d.y, d.x);
    const float band = reach + RANGE_SLACK;

    // Only the cells of the capsule's bounding rows and, per row, of the capsule's width there are tested.
    int rowFirst, rowLast;
    rowRange(std::min(a.y, b.y) - band, std::max(a.y, b.y) + band, rowFirst, rowLast);
    for (int row = rowFirst; row <= rowLast; ++row) {
        float y = zeroPosition_.y + row * rowStep_;
        float t0 = 0, t1 = 1;
        if (ab.y != 0) {
            t0 = (y - band - a.y) / ab.y;
            t1 = (y + band - a.y) / ab.y;
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0f);
            t1 = std::min(t1, 1.0f);
            if (t0 > t1) continue;
        } else if (std::fabs(a.y - y) > band) {
            continue;
        }
        float xa = a.x + ab.x * t0, xb = a.x + ab.x * t1;
        int columnFirst, columnLast;
        columnRange(row, std::min(xa, xb) - band, std::max(xa, xb) + band, columnFirst, columnLast);
        for (int column = columnFirst; column <= columnLast; ++column) {
            Vec2 rel = getCellPosition(column, row) - a;
            float p = rel.dot(d);
            float v = rel.dot(across);
            if (std::fabs(v) > reach || p < -reach || p > length + reach) continue;
            if (p > length && (p - length) * (p - length) + v * v >= reach2) continue;
            if (p < 0 && p * p + v * v >= reach2) continue;
            out.push_back({column, row, Vec2(p, v)});
        }
    }
    sortByDistance(out);
}

void BeehiveMap::collectCellsInCircle(const Vec2& point, float radius, std::vector<CellPosPV>& out) const
{
    out.clear();
    if (!(radius > 0)) radius = 0;
    if (!withinLimit(point) || radius > limit_) return;

    const float reach = radius + cellRadius_;
    const float reach2 = reach * reach;
    const float band = reach + RANGE_SLACK;
    int rowFirst, rowLast;
    rowRange(point.y - band, point.y + band, rowFirst, rowLast);
    for (int row = rowFirst; row <= rowLast; ++row) {
        int columnFirst, columnLast;
        columnRange(row, point.x - band, point.x + band, columnFirst, columnLast);
        for (int column = columnFirst; column <= columnLast; ++column) {
            float d2 = point.distanceSquared(getCellPosition(column, row));
            if (d2 <= reach2) out.push_back({column, row, Vec2(std::sqrt(d2), 0)});
        }
    }
    sortByDistance(out);
}
