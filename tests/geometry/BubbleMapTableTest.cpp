#include <gtest/gtest.h>

#include "GeometryTestSupport.h"

TEST(BubbleMapTable, SetGetReplaceAndIgnoreNone)
{
    StandardField field;
    BubbleMap& map = field.map;
    EXPECT_EQ(map.size(), 0u);
    // Setting null into an empty cell must not create a row either.
    map.setCell(3, 2, nullptr);
    EXPECT_EQ(map.size(), 0u);
    map.setCell(3, 2, fakeBubble(1));
    map.setCell(4, 2, fakeBubble(2));
    map.setCell(3, 5, fakeBubble(3));
    EXPECT_EQ(map.getCell(3, 2), fakeBubble(1));
    EXPECT_EQ(map.getCell(4, 2), fakeBubble(2));
    EXPECT_EQ(map.getCell(3, 5), fakeBubble(3));
    EXPECT_EQ(map.getCell(5, 2), nullptr);
    EXPECT_EQ(map.getCell(3, 3), nullptr);
    // The size counts rows, not bubbles: three bubbles in rows 2 and 5 make 2.
    EXPECT_EQ(map.size(), 2u);
    map.setCell(3, 2, fakeBubble(9));
    EXPECT_EQ(map.getCell(3, 2), fakeBubble(9));
}

TEST(BubbleMapTable, RemoveAnswersTheBubbleAndDropsEmptyRows)
{
    StandardField field;
    BubbleMap& map = field.map;
    map.setCell(0, 4, fakeBubble(1));
    map.setCell(1, 4, fakeBubble(2));
    EXPECT_EQ(map.removeCell(2, 4), nullptr);
    // Two kinds of miss: a row in use without that column, and a row that does not exist.
    EXPECT_EQ(map.removeCell(0, 9), nullptr);
    EXPECT_EQ(map.removeCell(0, 4), fakeBubble(1));
    EXPECT_EQ(map.removeCell(0, 4), nullptr);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.removeCell(1, 4), fakeBubble(2));
    EXPECT_EQ(map.size(), 0u);
}

TEST(BubbleMapTable, RowBoundsFollowTheRowsInUse)
{
    StandardField field;
    BubbleMap& map = field.map;
    map.setCell(2, 5, fakeBubble(1));
    EXPECT_EQ(map.getMinRow(), 5);
    EXPECT_EQ(map.getMaxRow(), 5);
    map.setCell(2, 2, fakeBubble(2));
    map.setCell(2, 9, fakeBubble(3));
    map.setCell(3, 9, fakeBubble(4));
    EXPECT_EQ(map.getMinRow(), 2);
    EXPECT_EQ(map.getMaxRow(), 9);
    map.removeCell(2, 9); // row 9 still holds a bubble
    EXPECT_EQ(map.getMaxRow(), 9);
    map.removeCell(3, 9); // the next row in use is 5, not 8
    EXPECT_EQ(map.getMaxRow(), 5);
    map.removeCell(2, 2);
    EXPECT_EQ(map.getMinRow(), 5);
    map.removeCell(2, 5);
    map.setCell(1, 7, fakeBubble(5)); // an emptied table starts its bounds afresh
    // A bound left over from the removed row 5 would answer 5 here.
    EXPECT_EQ(map.getMinRow(), 7);
    EXPECT_EQ(map.getMaxRow(), 7);
}
