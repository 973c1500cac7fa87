#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "InGame/BeehiveMap.h"

class Bubble;

/// The field geometry plus a sparse table of which cell holds which bubble, and the geometry of a shot:
/// its path with wall bounces, the track it flies until it touches a bubble, the aim line, the bubbles on a path.
/// The table only stores bubble references; no operation here looks inside a bubble.
class BubbleMap : public BeehiveMap {
public:
    /// Where a shot flies: its points, the bubble it touched (or none) and the last free cell it passed.
    struct ShootTrack {
        std::vector<engine::Vec2> points;
        Bubble* hit = nullptr;
        int column = -1;
        int row = -1;
    };

    /// A bubble found along a path, with pv measured from the start of the segment that found it.
    struct CellOnLine {
        Bubble* bubble = nullptr;
        engine::Vec2 pv;
    };

    /// Wall bits of get_line_sections: a set bit reflects the path, a clear bit ends it there.
    static constexpr int WALL_TOP = 1;
    static constexpr int WALL_BOTTOM = 2;
    static constexpr int WALL_LEFT = 4;
    static constexpr int WALL_RIGHT = 8;

    /// The most sections a path without its own limit may have. A direction with no vertical part would
    /// bounce between the side walls for ever; any direction the launcher fires needs far fewer.
    static constexpr int MAX_PATH_SECTIONS = 1024;

    /// An empty table over the geometry of BeehiveMap(r, c0, r0, p0).
    BubbleMap(float r, int c0, int r0, const engine::Vec2& p0);

    /// Puts a bubble in a cell (none is ignored), replacing what was there.
    void setCell(int column, int row, Bubble* bubble);
    /// The bubble in a cell, or none.
    Bubble* getCell(int column, int row) const;
    /// Empties a cell; answers the bubble it held, or none.
    Bubble* removeCell(int column, int row);
    /// The number of rows holding at least one bubble.
    size_t size() const { return rows_.size(); }
    /// The smallest row holding a bubble (meaningless while the table is empty).
    int getMinRow() const { return minRow_; }
    /// The largest row holding a bubble (meaningless while the table is empty).
    int getMaxRow() const { return maxRow_; }

    /// The path from start along direction inside rect, reflected by the walls whose bits are set in flags and
    /// ended by the first wall whose bit is clear; at most maxSections sections (MAX_PATH_SECTIONS when
    /// maxSections <= 0). False when cut by the section limit, or (with out = [start]) when the direction is
    /// zero or the rectangle does not hold start.
    static bool get_line_sections(const engine::Vec2& start, const engine::Vec2& direction, const engine::Rect& rect,
                                  int flags, int maxSections, std::vector<engine::Vec2>& out);
    /// The flight of a bubble of the given radius along path: up to the contact with the first bubble it
    /// touches, landing in the last free cell it passed (column < lineWidth, one less on odd rows).
    /// False (and the track untouched) for fewer than two points.
    bool get_shoot_track(const std::vector<engine::Vec2>& path, float radius, int lineWidth, ShootTrack& track) const;
    /// The path cut at the contact with the first bubble touched. False for fewer than two points.
    bool get_aim_line(const std::vector<engine::Vec2>& path, float radius, std::vector<engine::Vec2>& out) const;
    /// Every bubble near the path, once, in order along each segment. False for fewer than two points.
    bool get_cells_on_line(const std::vector<engine::Vec2>& path, float radius, std::vector<CellOnLine>& out) const;

private:
    /// The point on p-q where a bubble of the given radius first touches the cell found at pv.
    engine::Vec2 contactPoint(const engine::Vec2& p, const engine::Vec2& q, const engine::Vec2& pv, float radius) const;

    int minRow_ = 0;
    int maxRow_ = 0;
    std::map<int, std::map<int, Bubble*>> rows_;
};
