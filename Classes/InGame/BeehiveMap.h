#pragma once

#include <array>
#include <vector>

#include "engine/base/base.h"

/// The hexagonal cell geometry of the bubble field: cell centres, neighbours, point to cell, cells near a
/// segment or a point. Rows grow downwards and odd rows are shifted right by one cell radius.
///
/// Queries whose points lie farther than GEOMETRY_LIMIT cell radii from cell (0, 0), or whose radius exceeds
/// that, answer no cells: no field reaches that far, and the bound keeps every query's work small.
class BeehiveMap {
public:
    /// A cell: column and row; ordered by column, then row.
    struct CellPos {
        int column = 0;
        int row = 0;

        bool operator<(const CellPos& o) const { return column != o.column ? column < o.column : row < o.row; }
        bool operator==(const CellPos& o) const { return column == o.column && row == o.row; }
        bool operator!=(const CellPos& o) const { return !(*this == o); }
    };

    /// A cell with pv = (p, v): p the distance along a line from its start (or to a point), v across it (or 0).
    struct CellPosPV {
        int column = 0;
        int row = 0;
        engine::Vec2 pv;
    };

    /// The six neighbour offsets (column, row) per row parity (0 even, 1 odd): upper left, upper right,
    /// left, right, lower left, lower right. Callers take slices of it, so the order is part of the contract.
    static const CellPos ROUND_OFFSET[2][6];

    /// Distance from cell (0, 0), in cell radii, beyond which queries answer no cells (about 250 columns or rows).
    static constexpr float GEOMETRY_LIMIT = 512.0f;

    /// A field of cells of radius r whose cell (c0, r0) is centred on p0.
    BeehiveMap(float r, int c0, int r0, const engine::Vec2& p0);

    /// The row's parity, 0 or 1 (negative odd rows are odd).
    static int rowParity(int row) { return row & 1; }

    /// The centre of a cell.
    engine::Vec2 getCellPosition(int column, int row) const;
    /// The six neighbour cells in ROUND_OFFSET order.
    std::array<CellPos, 6> getRoundCellPos(int column, int row) const;
    /// The cell containing a point.
    void getCellOnPoint(const engine::Vec2& point, int& column, int& row) const;
    /// The cell containing a point.
    CellPos getCellOnPoint(const engine::Vec2& point) const;
    /// The cells whose centres lie within radius + r of the segment a-b (a capsule), ordered by p along it.
    std::vector<CellPosPV> getCellsOnLine(const engine::Vec2& a, const engine::Vec2& b, float radius) const;
    /// The cells whose centres lie within radius + r of the point, nearest first.
    std::vector<CellPosPV> getCellsInCircle(const engine::Vec2& point, float radius) const;

    /// The cell radius r.
    float getCellRadius() const { return cellRadius_; }
    /// The row height h = r * sqrt(3).
    float getRowHeight() const { return rowHeight_; }
    /// The centre of cell (0, 0).
    const engine::Vec2& getZeroPosition() const { return zeroPosition_; }
    /// Whether odd rows are the shifted ones.
    bool isOddRowsShifted() const { return oddRowsShifted_; }

protected:
    /// getCellsOnLine into a caller's buffer (cleared first), so repeated queries reuse one allocation.
    void collectCellsOnLine(const engine::Vec2& a, const engine::Vec2& b, float radius,
                            std::vector<CellPosPV>& out) const;
    /// getCellsInCircle into a caller's buffer (cleared first).
    void collectCellsInCircle(const engine::Vec2& point, float radius, std::vector<CellPosPV>& out) const;

private:
    /// Whether a point is finite and within the geometry limit of cell (0, 0).
    bool withinLimit(const engine::Vec2& p) const;
    /// The range of rows whose centre line may lie in [yLow, yHigh] (one extra row each side).
    void rowRange(float yLow, float yHigh, int& first, int& last) const;
    /// The range of columns of a row whose centre may lie in [xLow, xHigh] (one extra column each side).
    void columnRange(int row, float xLow, float xHigh, int& first, int& last) const;

    bool oddRowsShifted_ = true;
    float cellRadius_;
    float rowHeight_;
    float rowStep_;
    float columnStep_;
    engine::Vec2 zeroPosition_;
    float oddRowShift_;
    engine::Vec2 splitOrigin_;
    engine::Vec2 splitStep_;
    float limit_;
};
