/*
 * Works out the result of a shot on a copy of the field's grid of bubble pointers, taken once by
 * the constructor. A prediction first finds the resting cell along the field's own path, then
 * evaluates the shot in that cell and caches the answer. The evaluation marks matched and
 * triggered cells as removed, then floods out from the pivots to see what still hangs; the rest
 * counts as dropped. The two steps share the scratch members, so the marks must be set before the
 * flood. Since neither the grid nor the cache is refreshed, a changed field needs a new predictor.
 */
#include "InGame/ShotPredictor.h"

#include <algorithm>

#include "InGame/Bubble.h"
#include "InGame/GameBase.h"

using namespace engine;

namespace {
// These go off from a shot landing beside them, whatever its kind or colour.
bool isTriggeredByNeighbour(int kind)
{
    return kind == Bubble::bubble_lineblast || kind == Bubble::bubble_arcane || kind == Bubble::bubble_card;
}
} // namespace

ShotPredictor::ShotPredictor(GameBase& field) : field_(field)
{
    static unsigned long made = 0;
    // Counting starts at 1, so no predictor has the serial 0.
    serial_ = ++made;
    width_ = std::max(1, field.getLineWidthValue());
    wheel_ = field.getLevelData().mode == "wheel";
    const auto& rows = field.getRows();
    // One spare row under the lowest: a shot may rest there.
    rows_ = static_cast<int>(rows.size()) + 1;
    // The grid is one flat array: 10 rows of width 11 become 11 rows and 121 cells, the last row
    // staying empty.
    grid_.assign(static_cast<size_t>(rows_) * width_, nullptr);
    rowWidths_.resize(rows_);
    for (int r = 0; r < rows_; ++r) {
        // Capped at the common width, so an index in one row cannot run into the next.
        rowWidths_[r] = std::min(field.getLineWidth(r), width_);
        if (r >= static_cast<int>(rows.size())) continue;
        for (int c = 0; c < rowWidths_[r] && c < static_cast<int>(rows[r].size()); ++c) grid_[index(c, r)] = rows[r][c];
    }
    for (Bubble* pivot : field.getPivots()) {
        if (!pivot || !onGrid(pivot->getColumn(), pivot->getRow())) continue;
        // A pivot counts only if the grid holds that very bubble in its cell; otherwise it would
        // lend support from a place it does not occupy.
        if (at(pivot->getColumn(), pivot->getRow()) == pivot) pivots_.push_back(index(pivot->getColumn(), pivot->getRow()));
    }
}

bool ShotPredictor::onGrid(int column, int row) const
{
    return row >= 0 && row < rows_ && column >= 0 && column < rowWidths_[row];
}

// Null means either empty or off the grid, so callers that must tell them apart ask onGrid() as
// well.
const Bubble* ShotPredictor::at(int column, int row) const { return onGrid(column, row) ? grid_[index(column, row)] : nullptr; }

ShotPredictor::Outcome ShotPredictor::predict(int kind, int colour, const Vec2& direction)
{
    int column = -1, row = -1;
    if (!land(kind, direction, column, row)) return Outcome();
    return outcomeAt(kind, colour, column, row);
}

bool ShotPredictor::land(int kind, const Vec2& direction, int& column, int& row)
{
    BubbleMap* map = field_.getMap();
    if (!map || !field_.get_line_sections(false, kind, direction, path_)) return false;
    BubbleMap::ShootTrack track;
    if (!map->get_shoot_track(path_, Bubble::COLLISON_RADIO, width_, track)) return false;
    // As the field's flight decides: a shot that touched nothing rests only in the roof row of a standing field.
    const bool leaves = !track.hit && (wheel_ || track.row != 0);
    if (leaves || !onGrid(track.column, track.row) || at(track.column, track.row)) return false;
    column = track.column;
    row = track.row;
    return true;
}

const ShotPredictor::Outcome& ShotPredictor::outcomeAt(int kind, int colour, int column, int row)
{
    // The cell sits from bit 24, the kind from bit 8 and the colour in the low 8 bits. The mask
    // turns colour -1 into 255, so its sign bits do not spill over the rest: cell 5, kind 1,
    // colour -1 gives 83886591.
    const long long key = (static_cast<long long>(index(column, row)) << 24) ^ (static_cast<long long>(kind) << 8) ^
                          static_cast<long long>(colour & 0xff);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    // The reference stays valid as the cache grows, because an unordered_map does not move its
    // elements on rehashing.
    return cache_.emplace(key, evaluate(kind, colour, column, row)).first->second;
}

ShotPredictor::Outcome ShotPredictor::evaluate(int kind, int colour, int column, int row)
{
    Outcome out;
    out.lands = true;
    out.column = column;
    out.row = row;
    removed_.assign(grid_.size(), 0);
    const int shot = index(column, row);
    shot_ = shot;

    std::vector<int> colours;
    for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(row)]) {
        const Bubble* n = at(column + o.column, row + o.row);
        if (!n) continue;
        if (isTriggeredByNeighbour(n->getType())) {
            ++out.triggered;
            // Removed before the support check, so bubbles that hung only from this special count
            // as dropped. The special itself counts as triggered, not as burst.
            removed_[index(column + o.column, row + o.row)] = 1;
        }
        if (n->getType() == Bubble::bubble_normal) {
            if (n->getColor() == colour) ++out.sameNeighbours;
            // A rainbow matches each distinct normal colour around it, so every colour is listed
            // once.
            if (kind == Bubble::bubble_rainbow && std::find(colours.begin(), colours.end(), n->getColor()) == colours.end())
                colours.push_back(n->getColor());
        }
    }
    if (kind == Bubble::bubble_normal) colours.push_back(colour);

    // The match: every normal bubble of a colour connected to the shot, the shot included.
    std::vector<unsigned char> matched(grid_.size(), 0);
    matched[shot] = 1;
    // Starts at 1 for the shot itself: one connected bubble makes 2 and nothing bursts, two make 3
    // and all burst.
    int matchedCount = 1;
    for (int c : colours) {
        walk_.assign(1, shot);
        // The list grows while it is walked, so it goes by index; an iterator would break when
        // push_back() reallocates.
        for (size_t i = 0; i < walk_.size(); ++i) {
            const int r0 = walk_[i] / width_, c0 = walk_[i] % width_;
            for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(r0)]) {
                const int nc = c0 + o.column, nr = r0 + o.row;
                const Bubble* n = at(nc, nr);
                if (!n || n->getType() != Bubble::bubble_normal || n->getColor() != c || matched[index(nc, nr)]) continue;
                matched[index(nc, nr)] = 1;
                ++matchedCount;
                walk_.push_back(index(nc, nr));
            }
        }
    }
    // A rainbow bursts even with no match, and then counts just itself.
    const bool bursts = kind == Bubble::bubble_rainbow || (kind == Bubble::bubble_normal && matchedCount > 2);
    if (bursts) {
        for (size_t i = 0; i < matched.size(); ++i) {
            if (!matched[i]) continue;
            removed_[i] = 1;
            ++out.burst;
            // The shot is left out because its cell was empty beforehand.
            if (static_cast<int>(i) / width_ == 0 && static_cast<int>(i) != shot) ++out.roofCleared;
        }
    } else if (kind == Bubble::bubble_petskill) {
        removed_[shot] = 1;
    }

    markSupported();
    // A standing field's top row is not counted as dropped, even where no pivot reaches it.
    const int firstRow = wheel_ ? 0 : 1;
    for (int r = firstRow; r < rows_; ++r) {
        for (int c = 0; c < rowWidths_[r]; ++c) {
            const int i = index(c, r);
            // The shot is not in the grid, so it is tested apart; one that stays without support
            // drops too.
            const bool occupied = grid_[i] || (i == shot && !removed_[i]);
            if (!occupied || removed_[i] || reached_[i]) continue;
            ++out.dropped;
            if (grid_[i] && grid_[i]->getType() == Bubble::bubble_save) ++out.freed;
        }
    }
    return out;
}

// Breadth-first flood from the pivots. It needs removed_ and shot_ set for the current evaluation,
// and a removed pivot holds nothing up.
void ShotPredictor::markSupported()
{
    reached_.assign(grid_.size(), 0);
    walk_.clear();
    for (int p : pivots_) {
        if (removed_[p] || reached_[p]) continue;
        reached_[p] = 1;
        walk_.push_back(p);
    }
    for (size_t i = 0; i < walk_.size(); ++i) {
        const int r0 = walk_[i] / width_, c0 = walk_[i] % width_;
        for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(r0)]) {
            const int nc = c0 + o.column, nr = r0 + o.row;
            if (!onGrid(nc, nr)) continue;
            const int n = index(nc, nr);
            // An empty cell breaks the chain, except the shot's own, which can link its neighbours
            // unless it was removed.
            if (reached_[n] || removed_[n] || (!grid_[n] && n != shot_)) continue;
            reached_[n] = 1;
            walk_.push_back(n);
        }
    }
}
