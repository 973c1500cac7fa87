#pragma once

/// One animal group a level places: its cell and its shape (a BubbleGroup::group_type value).
struct GroupData {
    int column = 0;
    int row = 0;
    int shape = 0;

    bool operator==(const GroupData& o) const { return column == o.column && row == o.row && shape == o.shape; }
};
