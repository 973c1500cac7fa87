#pragma once

/// One bubble a level places: its cell, its colour (or counter) and its kind (a Bubble::bubble_type value).
struct GraphData {
    int column = 0;
    int row = 0;
    int color = 0;
    int kind = 0;

    bool operator==(const GraphData& o) const
    {
        return column == o.column && row == o.row && color == o.color && kind == o.kind;
    }
};
