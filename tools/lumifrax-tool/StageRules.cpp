/*
 * Places the level on a real field, then compares the level's own entries with what the field
 * holds and adds one line of text per breach. The passes build on each other: animals mark the
 * bubbles they cover, the grid scan then finds save bubbles left unmarked, and a flood fill from
 * the pivots finds bubbles without support. The passes share raw bubble pointers owned by the
 * field, so only strings may outlive it.
 */
#include "StageRules.h"

#include <map>
#include <set>
#include <utility>

#include "InGame/Bubble.h"
#include "InGame/BubbleGroup.h"
#include "InGame/FieldFactory.h"
#include "InGame/LevelData.h"
#include "app/FieldStage.h"
#include "engine/base/base.h"

namespace {

std::string cell(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

// Cells an animal must cover: 3 for a triangle, 7 for a hexagon, 1 for any other shape.
size_t shapeSize(int shape) { return shape == BubbleGroup::group_triangle ? 3 : shape == BubbleGroup::group_hexagon ? 7 : 1; }

} // namespace

std::vector<std::string> StageRules::problems(const LevelData& level)
{
    std::vector<std::string> out;
    engine::Rect rect = FieldStage::fieldRect();
    engine::Vec2 launch = FieldStage::launchPoint();
    GameBase* field = FieldFactory::create(level.mode, launch, rect);
    if (!field) return {"no field for mode " + level.mode};
    field->retain();
    field->setLevelData(level);

    std::map<std::pair<int, int>, int> seen;
    for (const GraphData& g : level.graph) {
        // Comparing with exactly 2 reports a crowded cell once: three bubbles there count 1, 2, 3
        // and give one line.
        if (++seen[{g.column, g.row}] == 2) out.push_back("two bubbles in cell " + cell(g.column, g.row));
        Bubble* b = field->getGridBubble(g.column, g.row);
        if (!b) out.push_back("cell " + cell(g.column, g.row) + " lies outside the field");
    }
    std::set<Bubble*> covered;
    for (engine::Node* child : field->getChildren()) {
        auto* group = dynamic_cast<BubbleGroup*>(child);
        if (!group) continue;
        std::string where = "the animal at " + cell(group->getColumn(), group->getRow());
        if (group->members().size() != shapeSize(group->getShape())) out.push_back(where + " does not cover its whole shape");
        for (Bubble* b : group->members()) {
            if (b->getType() != Bubble::bubble_save) out.push_back(where + " covers a bubble that is no save bubble");
            covered.insert(b);
        }
    }
    std::vector<Bubble*> grid;
    for (const auto& row : field->getRows())
        for (Bubble* b : row)
            if (b) grid.push_back(b);
    for (Bubble* b : grid)
        if (b->getType() == Bubble::bubble_save && !covered.count(b))
            out.push_back("the save bubble at " + cell(b->getColumn(), b->getRow()) + " has no animal");

    std::vector<Bubble*> anchors = field->getPivots();
    if (level.mode == "wheel" && anchors.size() != 1) out.push_back("a wheel needs one monkey");
    // Starting from the pivots means that a field without any leaves this set empty, so every
    // bubble in the grid is reported as hanging.
    std::set<Bubble*> reached(anchors.begin(), anchors.end());
    std::vector<Bubble*> todo = anchors;
    while (!todo.empty()) {
        Bubble* b = todo.back();
        todo.pop_back();
        // Only a first insertion succeeds, so no bubble is queued twice and the loop ends although
        // neighbours lead back to each other.
        for (Bubble* n : field->getRoundBubbles(b->getColumn(), b->getRow()))
            if (reached.insert(n).second) todo.push_back(n);
    }
    for (Bubble* b : grid)
        if (!reached.count(b)) out.push_back("the bubble at " + cell(b->getColumn(), b->getRow()) + " hangs from nothing");
    field->release();
    // No frame runs here to drain what the field autoreleased; the checker reads every stage before playing.
    engine::AutoreleasePool::current().drain();
    return out;
}
