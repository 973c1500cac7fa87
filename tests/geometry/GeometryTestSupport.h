#pragma once

#include <cassert>
#include <vector>

#include "InGame/BubbleConstants.h"
#include "InGame/BubbleMap.h"
#include "app/FieldStage.h"

// Geometry tests need bubbles only as distinct cell contents: these stand-ins are never dereferenced.
inline Bubble* fakeBubble(int index)
{
    static char slots[4096];
    assert(index >= 0 && index < 4096);
    return reinterpret_cast<Bubble*>(&slots[index]);
}

/// A standard 11-wide field placed as the game places it, in the field node's coordinates, with the
/// launch point and path rectangle of a real shot while the field rests at the top of its rectangle.
struct StandardField {
    static constexpr float R = BubbleConstants::BUBBLE_RADIO;
    static constexpr float D = BubbleConstants::BUBBLE_DIAMETER;
    static constexpr float LH = BubbleConstants::LINE_HEIGHT;
    static constexpr int W = 11;

    BubbleMap map{R, 0, 0, engine::Vec2(-R*(W - 1), -R)};
    // The game view's field rectangle with the node at its top centre; the launch point as the game view puts it.
    engine::Vec2 node{FieldStage::fieldRect().getMidX(), FieldStage::fieldRect().getMaxY()};
    engine::Vec2 launch = FieldStage::launchPoint() - node;

    /// The real shot's rectangle: sides one radius in, top on the row-0 centres, bottom two diameters below launch.
    engine::Rect shotRect() const { return GameBase::pathRect(engine::Rect(-node, FieldStage::fieldRect().size), launch, -R); }
    /// The path of a real shot of a plain bubble (sides reflect, the top ends it).
    std::vector<engine::Vec2> shotPath(const engine::Vec2& direction) const
    {
        std::vector<engine::Vec2> path;
        BubbleMap::get_line_sections(launch, direction, shotRect(), BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT, 0,
                                     path);
        return path;
    }
    /// Fills every cell of rows [firstRow, lastRow] with distinct stand-ins; returns how many.
    int fillRows(int firstRow, int lastRow)
    {
        int n = 0;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = 0; column < W - BeehiveMap::rowParity(row); ++column)
                map.setCell(column, row, fakeBubble(n++));
        return n;
    }
};
