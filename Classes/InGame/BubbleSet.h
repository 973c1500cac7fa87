#pragma once

#include <functional>
#include <set>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"

/// Orders bubbles by the cell they were classified in (row, then column), the address only breaking ties,
/// so that a shot walks its sets, deals its random jitter and plays its effects in the same order every run.
struct BubbleOrder {
    bool operator()(const Bubble* a, const Bubble* b) const
    {
        if (a->getRow() != b->getRow()) return a->getRow() < b->getRow();
        if (a->getColumn() != b->getColumn()) return a->getColumn() < b->getColumn();
        return std::less<const Bubble*>()(a, b);
    }
};

/// Orders groups by their cell, like BubbleOrder.
struct GroupOrder {
    bool operator()(const BubbleGroup* a, const BubbleGroup* b) const
    {
        if (a->getRow() != b->getRow()) return a->getRow() < b->getRow();
        if (a->getColumn() != b->getColumn()) return a->getColumn() < b->getColumn();
        return std::less<const BubbleGroup*>()(a, b);
    }
};

/// A set of bubbles of one shot (each at most once); a bubble's cell must not change while it is in one.
using BubbleSet = std::set<Bubble*, BubbleOrder>;
/// A set of groups of one shot.
using GroupSet = std::set<BubbleGroup*, GroupOrder>;
