/*
 * Keeps a sparse row-and-column table of bubbles and works out how a shot travels through it.
 * get_line_sections first builds a path by bouncing a ray between the walls of a rectangle; the
 * path's points then feed get_shoot_track, get_aim_line or get_cells_on_line. These ask the base
 * geometry for the cells near each segment and look them up in the table, which they only read.
 * setCell and removeCell change the table and keep the row bounds in step with it.
 */
#include "InGame/BubbleMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Rect;
using engine::Vec2;

namespace {
// Below this vertical part a direction counts as nearly horizontal and tries the side walls first.
constexpr float NEARLY_HORIZONTAL = 0.01f;

bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float nonNegative(float radius) { return radius > 0 ? radius : 0; }
} // namespace

BubbleMap::BubbleMap(float r, int c0, int r0, const Vec2& p0) : BeehiveMap(r, c0, r0, p0) {}

void BubbleMap::setCell(int column, int row, Bubble* bubble)
{
    if (!bubble) return;
    // The first bubble sets both bounds, because values left over from an emptied table would
    // otherwise stretch the range.
    if (rows_.empty()) {
        minRow_ = maxRow_ = row;
    } else {
        minRow_ = std::min(minRow_, row);
        maxRow_ = std::max(maxRow_, row);
    }
    rows_[row][column] = bubble;
}

Bubble* BubbleMap::getCell(int column, int row) const
{
    // Looks up with find, since operator[] would create empty rows that size() then counts.
    auto r = rows_.find(row);
    if (r == rows_.end()) return nullptr;
    auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : c->second;
}

Bubble* BubbleMap::removeCell(int column, int row)
{
    auto r = rows_.find(row);
    if (r == rows_.end()) return nullptr;
    auto c = r->second.find(column);
    if (c == r->second.end()) return nullptr;
    Bubble* bubble = c->second;
    r->second.erase(c);
    // A row without bubbles is dropped at once: size() counts the rows, and the first and last
    // keys serve as the bounds.
    if (r->second.empty()) {
        rows_.erase(r);
        // The bounds follow the rows that remain, even when the emptied row leaves a gap behind it.
        if (!rows_.empty()) {
            minRow_ = rows_.begin()->first;
            maxRow_ = rows_.rbegin()->first;
        }
    }
    return bubble;
}

bool BubbleMap::get_line_sections(const Vec2& start, const Vec2& direction, const Rect& rect, int flags,
                                  int maxSections, std::vector<Vec2>& out)
{
    out.clear();
    out.push_back(start);
    if (!isFinite(start) || !isFinite(direction) || !isFinite(rect.origin) || !isFinite(rect.size.asVec2()))
        return false;
    // Normalised in double so that huge or tiny directions neither overflow nor vanish.
    double length = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
    if (!(length > 0) || !rect.containsPoint(start)) return false;

    const float top = rect.getMaxY(), bottom = rect.getMinY(), left = rect.getMinX(), right = rect.getMaxX();
    Vec2 p = start;
    Vec2 d(static_cast<float>(direction.x / length), static_cast<float>(direction.y / length));
    const int limit = maxSections > 0 ? maxSections : MAX_PATH_SECTIONS;

    // Each helper moves to one wall when its test allows, appends the point and reports the wall's bit.
    auto horizontalWall = [&](bool onlyWithinSides, int& bit) {
        float wallY = d.y < 0 ? bottom : top;
        float x = p.x + (wallY - p.y) / d.y * d.x;
        if (onlyWithinSides && !(left <= x && x <= right)) return false;
        // Rounding near a corner may step a hair past a side; the path stays inside the rectangle.
        p = Vec2(std::clamp(x, left, right), wallY);
        bit = d.y < 0 ? WALL_BOTTOM : WALL_TOP;
        return true;
    };
    auto sideWall = [&](bool onlyWithinTopAndBottom, int& bit) {
        float wallX = d.x < 0 ? left : right;
        float y = p.y + (wallX - p.x) / d.x * d.y;
        if (onlyWithinTopAndBottom && !(bottom <= y && y <= top)) return false;
        p = Vec2(wallX, std::clamp(y, bottom, top));
        bit = d.x < 0 ? WALL_LEFT : WALL_RIGHT;
        return true;
    };

    // Each pass adds one section. In a rectangle from (0, 0) to (100, 200), a ray from (50, 0)
    // along (0.6, 0.8) would meet the top at x = 200, outside the sides, so the right wall is
    // taken at (100, 66.7).
    for (int count = 0;;) {
        int bit = 0;
        if (std::fabs(d.y) >= NEARLY_HORIZONTAL) {
            if (!horizontalWall(true, bit)) sideWall(false, bit);
        } else {
            if (!sideWall(true, bit)) horizontalWall(false, bit);
        }
        out.push_back(p);
        if (!(flags & bit)) return true;
        // Only one component flips per pass. A ray that ends exactly in a corner meets the second
        // wall on the next pass at the same point, which adds a section of zero length.
        if (bit == WALL_TOP || bit == WALL_BOTTOM)
            d.y = -d.y;
        else
            d.x = -d.x;
        // Checked after the wall's bit, so a path that ends on its last permitted section still
        // answers true.
        if (++count >= limit) return false;
    }
}

Vec2 BubbleMap::contactPoint(const Vec2& p, const Vec2& q, const Vec2& pv, float radius) const
{
    float reach = nonNegative(radius) + getCellRadius();
    // Pythagoras on the distance between centres at contact: with a reach of 10 and pv = (30, 6),
    // the centre stops sqrt(100 - 36) = 8 before the nearest point, at s = 22. When the offset is
    // as large as the reach, the nearest point itself is used.
    float root = reach * reach - pv.y * pv.y;
    float s = root > 0 ? pv.x - std::sqrt(root) : pv.x;
    return p + (q - p).getNormalized() * s;
}

bool BubbleMap::get_shoot_track(const std::vector<Vec2>& path, float radius, int lineWidth, ShootTrack& track) const
{
    if (path.size() < 2) return false;
    track.points.assign(1, path.front());
    track.hit = nullptr;
    track.column = -1;
    track.row = -1;
    std::vector<CellPosPV> cells;
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const Vec2& p = path[k];
        const Vec2& q = path[k + 1];
        collectCellsOnLine(p, q, radius, cells);
        for (const CellPosPV& cell : cells) {
            // The first occupied cell ends the flight, so the result depends on the cells coming
            // in order along the segment.
            if (Bubble* bubble = getCell(cell.column, cell.row)) {
                track.points.push_back(contactPoint(p, q, cell.pv, radius));
                track.hit = bubble;
                return true;
            }
            // With a lineWidth of 11, a row of parity 1 accepts columns 0 to 9 and a row of parity
            // 0 also column 10. The cell carries over from segment to segment and stays (-1, -1)
            // if none qualifies.
            if (cell.column >= 0 && cell.row >= 0 && cell.column < lineWidth - rowParity(cell.row)) {
                track.column = cell.column;
                track.row = cell.row;
            }
        }
        track.points.push_back(q);
    }
    return true;
}

bool BubbleMap::get_aim_line(const std::vector<Vec2>& path, float radius, std::vector<Vec2>& out) const
{
    // Must not be the same vector as path, which would be emptied here before it is read.
    out.clear();
    ShootTrack track;
    // The aim line is the shot's track without its resting cell, which a line width of 0 never finds.
    if (!get_shoot_track(path, radius, 0, track)) return false;
    out = std::move(track.points);
    return true;
}

bool BubbleMap::get_cells_on_line(const std::vector<Vec2>& path, float radius, std::vector<CellOnLine>& out) const
{
    out.clear();
    if (path.size() < 2) return false;
    std::vector<CellPosPV> cells;
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        collectCellsOnLine(path[k], path[k + 1], radius, cells);
        for (const CellPosPV& cell : cells) {
            Bubble* bubble = getCell(cell.column, cell.row);
            if (!bubble) continue;
            // Neighbouring segments can both find a bubble near their shared point; the first find
            // and its pv are kept.
            bool listed = std::any_of(out.begin(), out.end(), [&](const CellOnLine& c) { return c.bubble == bubble; });
            if (!listed) out.push_back({bubble, cell.pv});
        }
    }
    return true;
}
