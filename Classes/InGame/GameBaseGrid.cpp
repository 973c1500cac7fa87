// The field's grid: building a level, placing and removing bubbles and groups, neighbours, colour dealing,
// the geometry of shots and the scroll.
#include <algorithm>
#include <cmath>

#include "InGame/GameBase.h"
#include "services/GameRandom.h"
#include "state/GameSettings.h"
#include "state/VipLevels.h"

using namespace engine;

namespace {
constexpr float R = Bubble::BUBBLE_RADIO;
constexpr float D = Bubble::BUBBLE_DIAMETER;
constexpr float LH = Bubble::LINE_HEIGHT;
// Scroll speeds in points per second: the first one, and after each shot.
constexpr float START_SCROLL_SPEED = 1000;
constexpr float SCROLL_SPEED = 300;
// The moving field's lift after a shot that burst something.
constexpr float RISE = 35;
constexpr float RISE_SECONDS = 0.3f;
// The moving field's pull-down leaves this many rows showing, at this many points per second.
constexpr int PULLED_DOWN_ROWS = 3;
constexpr float PULL_DOWN_SPEED = 500;
// Tag of the running scroll, so a new one replaces it.
constexpr int SCROLL_ACTION_TAG = 0x5c011;

// Higher orders draw on top: plain bubbles lie lowest, and the default 2 equals the order
// addBubbleGroup gives a group, so a group covers the plain bubbles around it while pivots stay
// above both.
int drawOrderOf(Bubble::bubble_type kind)
{
    switch (kind) {
    case Bubble::bubble_pivot: return 3;
    case Bubble::bubble_black:
    case Bubble::bubble_normal: return 1;
    default: return 2;
    }
}

// The colour test also keeps the index inside the five entries of colourCounts_. addToMap and
// removeFromMap both ask this question, so a bubble's type and colour must not change while it is
// in the grid, or the count drifts.
bool isCounted(const Bubble* b)
{
    return Bubble::isColoredKind(b->getType()) && b->getColor() >= 0 && b->getColor() <= 4;
}
} // namespace

// Each filled cell owns one reference, taken by the retain in addToMap, and it is given back here.
GameBase::~GameBase()
{
    for (std::vector<Bubble*>& row : rows_)
        for (Bubble* b : row)
            if (b) b->release();
}

void GameBase::clearData()
{
    cardCounts_.fill(0);
    map_.reset();
    // The counts are zeroed directly instead of through removeFromMap, so emptying the field does
    // not call colourCleared_.
    colourCounts_.fill(0);
    for (std::vector<Bubble*>& row : rows_) {
        for (Bubble* b : row) {
            if (!b) continue;
            if (b->getParent()) b->removeFromParent();
            b->release();
        }
    }
    rows_.clear();
}

// The order matters: the map must exist before bubbles are placed, because addBubble takes
// positions from it, and the bubbles must be in rows_ before the groups, which look up their
// members there.
void GameBase::setLevelData(const LevelData& level)
{
    clearData();
    level_ = level;
    shots_ = level.queue + VipLevels::level(GameSettings::getInstance()->getVipLevel()).extraShots;
    cardCounts_.fill(0);
    map_ = std::make_unique<BubbleMap>(R, 0, 0, Vec2(-R * (lineWidth_ - 1), -R));
    placeBubbles(level.graph);
    for (const GroupData& g : level.groups) {
        BubbleGroup* group = BubbleGroup::create(static_cast<BubbleGroup::group_type>(g.shape));
        if (!group) continue;
        addChild(group, 1);
        group->setCell(g.column, g.row);
        addBubbleGroup(group);
    }
}

void GameBase::placeBubbles(const std::vector<GraphData>& graph)
{
    for (const GraphData& g : graph) {
        Bubble* b = Bubble::create(static_cast<Bubble::bubble_type>(g.kind), g.color);
        if (!b) continue;
        // A later bubble in a cell replaces an earlier one, which must not stay counted.
        if (Bubble* earlier = getGridBubble(g.column, g.row)) {
            removeFromMap(earlier);
            earlier->removeFromParent();
        }
        // The node gets its parent first, so that addBubble can set its draw order through
        // reorderChild.
        addChild(b, 1);
        b->setCell(g.column, g.row);
        addBubble(b);
        // A bubble outside the rows' widths is not placed; it would otherwise sit at the field's origin.
        if (getGridBubble(g.column, g.row) != b) b->removeFromParent();
    }
}

// Returns true if the bubble now holds its cell, also when it already did, and false for null, a
// cell outside the field or one taken by another bubble. Only a new entry changes the reference
// count and the colour count.
bool GameBase::addToMap(Bubble* bubble)
{
    if (!bubble) return false;
    const int column = bubble->getColumn(), row = bubble->getRow();
    if (row < 0 || row >= LevelData::MAX_ROWS || column < 0 || column >= getLineWidth(row) || column >= lineWidth_)
        return false;
    while (static_cast<int>(rows_.size()) < row + 1) rows_.emplace_back(lineWidth_, nullptr);
    // Every row vector has lineWidth_ slots, so the last slot of a short row simply stays null.
    // The reference is taken after the rows have grown, since growing rows_ may move them.
    Bubble*& cell = rows_[row][column];
    if (cell == bubble) return true;
    // Overwriting would leave the old bubble counted and lost to the grid.
    if (cell) return false;
    cell = bubble;
    bubble->retain();
    if (isCounted(bubble)) ++colourCounts_[bubble->getColor()];
    if (map_) map_->setCell(column, row, bubble);
    return true;
}

// A refused bubble is left untouched, which is why placeBubbles checks afterwards whether the cell
// really holds it.
void GameBase::addBubble(Bubble* bubble)
{
    if (!addToMap(bubble)) return;
    bubble->setRotation(0);
    bubble->setPosition(getBubblePos(bubble->getColumn(), bubble->getRow()));
    int order = drawOrderOf(bubble->getType());
    if (Node* parent = bubble->getParent()) parent->reorderChild(bubble, order);
    else bubble->setLocalZOrder(order);
}

// Does nothing unless the cell still points at this very bubble, so a repeated call cannot lower
// the count twice. The node stays with its parent and keeps its column and row, which the burst
// code still reads later.
void GameBase::removeFromMap(Bubble* bubble)
{
    if (!bubble || getGridBubble(bubble->getColumn(), bubble->getRow()) != bubble) return;
    const int column = bubble->getColumn(), row = bubble->getRow();
    if (column >= getLineWidth(row)) return;
    rows_[row][column] = nullptr;
    if (isCounted(bubble)) {
        int colour = bubble->getColor();
        // The callback runs when the last bubble of a colour goes. At that moment rows_ is already
        // updated but map_ still holds the cell.
        if (--colourCounts_[colour] < 1 && colourCleared_) colourCleared_(colour);
    }
    if (map_) map_->removeCell(column, row);
    // The caller animates the node away; it must live until the end of this frame at least.
    bubble->autorelease();
}

// Collects the bubbles under a group's shape: its own cell for every shape, plus neighbours 4 and
// 5 for a triangle or all six for a hexagon. With last at -1 the loop is skipped for other shapes.
// Empty cells and cells off the grid are left out, so a group may have fewer members than its
// shape suggests.
void GameBase::addBubbleGroup(BubbleGroup* group)
{
    const int column = group->getColumn(), row = group->getRow();
    if (row < 0 || column < 0 || column >= lineWidth_ - BeehiveMap::rowParity(row)) return;
    std::vector<Bubble*> members;
    if (Bubble* own = getGridBubble(column, row)) members.push_back(own);
    int first = 0, last = -1;
    if (group->getShape() == BubbleGroup::group_triangle) first = 4, last = 5;
    else if (group->getShape() == BubbleGroup::group_hexagon) first = 0, last = 5;
    const int rows = static_cast<int>(rows_.size());
    for (int i = first; i <= last; ++i) {
        // The offsets differ between even and odd rows, because odd rows are shifted in the
        // honeycomb.
        const BeehiveMap::CellPos& o = BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(row)][i];
        int c = column + o.column, r = row + o.row;
        if (c < 0 || c >= lineWidth_ - BeehiveMap::rowParity(r) || r < 0 || r >= rows) continue;
        if (Bubble* b = rows_[r][c]) members.push_back(b);
    }
    group->members().clear();
    for (Bubble* b : members) {
        // Members are hidden but stay in the grid, where they still take part in the support
        // check; the group's own node is what shows.
        b->setVisible(false);
        b->setGroup(group);
        group->members().insert(b);
    }
    if (Node* parent = group->getParent()) parent->reorderChild(group, 2);
    else group->setLocalZOrder(2);
    Vec2 position = getBubblePos(column, row);
    // The triangle spans two rows, so its centre lies half a line below its own row.
    if (group->getShape() == BubbleGroup::group_triangle) position.y -= LH / 2;
    group->setPosition(position);
}

// Returns null for any cell outside the rows built so far, so callers need no range check of their
// own.
Bubble* GameBase::getGridBubble(int column, int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= static_cast<int>(rows_[row].size()))
        return nullptr;
    return rows_[row][column];
}

bool GameBase::isGridCell(int column, int row)
{
    return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 && column < getLineWidth(row) &&
           column < lineWidth_;
}

// The result is a separate set, so callers such as resolveHit may take bubbles out of the grid
// while looping over it.
BubbleSet GameBase::getRoundBubbles(int column, int row)
{
    BubbleSet out;
    forEachNeighbourCell(column, row, [&](int c, int r) {
        if (!isGridCell(c, r)) return;
        if (Bubble* b = rows_[r][c]) out.insert(b);
    });
    return out;
}

// Deals a colour still on the field, each one present being equally likely whatever its count.
// With counts {3, 0, 5, 0, 0} and colour 2 dealt twice running, colour 2 is struck out and 0 is
// dealt; a single remaining colour may repeat without limit.
int GameBase::randColorInMap()
{
    std::array<int, 5> counts = colourCounts_;
    int present = 0;
    for (int n : counts)
        if (n > 0) ++present;
    int colour = -1;
    if (present > 0) {
        // Never the same colour a third time in a row while another remains.
        if (present >= 2 && repeatCount_ > 1 && lastDealtColour_ >= 0 && lastDealtColour_ <= 4)
            counts[lastDealtColour_] = 0;
        std::vector<int> candidates;
        for (int c = 0; c < 5; ++c)
            if (counts[c] > 0) candidates.push_back(c);
        if (!candidates.empty()) colour = candidates[GameRandom::pick(static_cast<int>(candidates.size()))];
    }
    // With no counted bubble left, any of the five colours may come. A third repeat moves on to
    // the next one, and 4 wraps round to 0.
    if (colour < 0) {
        colour = GameRandom::pick(5);
        if (repeatCount_ > 1 && colour == lastDealtColour_) colour = (colour + 1) % 5;
    }
    if (colour == lastDealtColour_) {
        ++repeatCount_;
    } else {
        lastDealtColour_ = colour;
        repeatCount_ = 1;
    }
    return colour;
}

// Odd rows are one cell shorter: a lineWidth_ of 11 gives 11, 10, 11, 10 and so on.
int GameBase::getLineWidth(int row) { return lineWidth_ - row % 2; }

Vec2 GameBase::getBubblePos(int column, int row) { return map_ ? map_->getCellPosition(column, row) : Vec2::ZERO; }

// Every bubble in row 0 counts as a pivot here, whatever its type.
std::vector<Bubble*> GameBase::getPivots()
{
    std::vector<Bubble*> pivots;
    if (rows_.empty()) return pivots;
    for (Bubble* b : rows_[0])
        if (b) pivots.push_back(b);
    return pivots;
}

// A fireball gets no walls and so does not bounce; a wheel field adds the top to the two sides.
int GameBase::pathWalls(int kind, bool wheel)
{
    if (kind == Bubble::bubble_fireball) return 0;
    return BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT | (wheel ? BubbleMap::WALL_TOP : 0);
}

Rect GameBase::pathRect(const Rect& fieldRect, const Vec2& launchPoint, float top)
{
    // A path follows the bubble's centre, which can come no nearer to a side than its radius.
    float left = fieldRect.getMinX() + R, right = fieldRect.getMaxX() - R;
    float bottom = launchPoint.y - 2 * D;
    return Rect(left, bottom, right - left, top - bottom);
}

// Up to VISIBLE_LINES rows the field rests at the top of its rectangle. Each further row lifts it
// by one line, so three extra rows give 3 * LH and the lowest rows stay in view.
float GameBase::restY(const Rect& fieldRect, int rows)
{
    return fieldRect.getMaxY() + std::max(0, rows - VISIBLE_LINES) * LH;
}

bool GameBase::get_line_sections(bool aimOnly, int kind, const Vec2& direction, std::vector<Vec2>& out)
{
    out.clear();
    if (!map_) return false;
    const bool wheel = level_.mode == "wheel";
    const bool fireball = kind == Bubble::bubble_fireball;
    float top = fieldRect_.getMaxY() - R;
    // A real shot of a standard field ends where the top row's centres lie.
    if (!aimOnly && !fireball && !wheel) top = getPositionY() - R;
    // The path is worked out in the parent's space, where the rectangle and launch point lie, and
    // only then converted to the field's own space.
    aimRect_ = pathRect(fieldRect_, launchPoint_, top);
    const bool ended = BubbleMap::get_line_sections(launchPoint_, direction, aimRect_, pathWalls(kind, wheel),
                                                    aimOnly ? AIM_SECTIONS : 0, out);
    for (Vec2& p : out) p = convertParentToNodeSpace(p);
    // The aim line shows a cut path; a shot needs one that a wall ends (a level direction bounces for ever).
    return out.size() >= 2 && (aimOnly || ended);
}

std::vector<Vec2> GameBase::get_aim_line(int kind, const Vec2& direction)
{
    std::vector<Vec2> path, points;
    if (!get_line_sections(true, kind, direction, path)) return points;
    // map_ needs no test here, since get_line_sections has already failed without one. The points
    // are returned relative to the launch point.
    map_->get_aim_line(path, Bubble::COLLISON_RADIO, points);
    for (Vec2& p : points) p = convertNodeToParentSpace(p) - launchPoint_;
    return points;
}

std::vector<Bubble*> GameBase::get_bubbles_on_line_section(const Vec2& a, const Vec2& b)
{
    std::vector<Bubble*> out;
    if (!map_) return out;
    std::vector<BubbleMap::CellOnLine> cells;
    map_->get_cells_on_line({a, b}, Bubble::COLLISON_RADIO, cells);
    for (const BubbleMap::CellOnLine& c : cells) out.push_back(c.bubble);
    return out;
}

Vec2 GameBase::convertParentToNodeSpace(const Vec2& point) const { return getParentToNodeTransform().apply(point); }

Vec2 GameBase::convertNodeToParentSpace(const Vec2& point) const { return getNodeToParentTransform().apply(point); }

void GameBase::prepare_map_for_shoot() { doMapScroll(); }

void GameBase::checkMap() { doMapScroll(); }

// Only rows at the bottom end are dropped. An empty row higher up stays, as removing it would
// shift the row numbers of the bubbles below.
void GameBase::trimEmptyRows()
{
    auto empty = [](const std::vector<Bubble*>& row) {
        for (Bubble* b : row)
            if (b) return false;
        return true;
    };
    while (!rows_.empty() && empty(rows_.back())) rows_.pop_back();
}

void GameBase::runScroll(float dy, float seconds)
{
    // Stopping the old scroll also drops its closing callback, so a replaced scroll sends its
    // start event but no done event.
    stopActionByTag(SCROLL_ACTION_TAG);
    handleEvent(event_map_scroll_start);
    Action* scroll = runAction(Sequence::create(EaseBackOut::create(MoveBy::create(seconds, Vec2(0, dy))),
                                                CallFunc::create([this] { handleEvent(event_map_scroll_done); })));
    scroll->setTag(SCROLL_ACTION_TAG);
}

void GameBase::doMapScroll()
{
    if (state_ == map_state_task_complete || state_ == map_state_finish) return;
    trimEmptyRows();
    // The distance is measured from the present position, so a scroll that interrupts another
    // still ends at the right height. At 300 points per second, 600 points take 2 seconds.
    float dy = restY(fieldRect_, static_cast<int>(rows_.size())) - getPositionY();
    float speed = state_ == map_state_starting ? START_SCROLL_SPEED : SCROLL_SPEED;
    runScroll(dy, std::fabs(dy / speed));
}

void GameBase::bubbleDown()
{
    if (state_ == map_state_task_complete || state_ == map_state_finish) return;
    trimEmptyRows();
    const int rows = static_cast<int>(rows_.size());
    // With 10 rows the field's target is 7 lines above the rectangle's top, leaving the lowest 3
    // in view; with 3 rows or fewer it is the top itself.
    float dy = fieldRect_.getMaxY() + std::max(0, rows - PULLED_DOWN_ROWS) * LH - getPositionY();
    runScroll(dy, std::fabs(dy / PULL_DOWN_SPEED));
}

void GameBase::doBubblesRise() { runScroll(RISE, RISE_SECONDS); }
