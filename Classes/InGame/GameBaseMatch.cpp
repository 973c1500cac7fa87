// What a landed shot sets off: matching, the support check, the classification of removed bubbles, bursts,
// falls, the chain of triggered specials and the sweep at the end of the task.
#include <algorithm>
#include <deque>
#include <set>

#include "InGame/BubblePictures.h"
#include "InGame/GameBase.h"
#include "InGame/Scoring.h"
#include "services/GameRandom.h"

using namespace engine;

namespace {
// Sound effect ids.
constexpr int SOUND_POP5 = 1;
constexpr int SOUND_POP8 = 2;
constexpr int SOUND_BURNING = 12;
constexpr int SOUND_RAINBOW = 14;
// Seconds between the bursts of neighbouring bubbles of a match, and how far each is jittered.
constexpr double MATCH_STEP = 0.1;
constexpr double MATCH_JITTER = 0.05;
// A burst bubble swells to this scale before it goes.
constexpr float BURST_SCALE = 1.5f;
constexpr float BURST_SECONDS = 0.25f;
// The burst picture starts a little after the swelling.
constexpr float BURST_PICTURE_WAIT = 0.15f;
// Draw order of effects on the field.
constexpr int EFFECT_ORDER = 7;
// Delay of everything the end-of-task sweep removes.
constexpr float SWEEP_DELAY = 0.4f;
// The chain's extra wait after each kind of triggered special.
constexpr float LINEBLAST_EXTRA = 1.0f;
constexpr float BLACKHOLE_EXTRA = 0.5f;
constexpr float SMALL_EXTRA = 0.3f;
} // namespace

// Specials touching the shot leave the grid first, so they no longer hold anything up and the
// support check cannot collect them again. The match comes before check_drop because the holes it
// makes decide what falls, and check_drop may itself add to all three sets, so the effects start
// only after it.
void GameBase::resolveHit(Bubble* shot)
{
    const float d = shot->getEffectDelay();
    BubbleSet trigger, burst, fall;
    for (Bubble* n : getRoundBubbles(shot->getColumn(), shot->getRow())) {
        switch (n->getType()) {
        case Bubble::bubble_lineblast:
        case Bubble::bubble_arcane:
        case Bubble::bubble_card:
            n->setEffectDelay(d);
            trigger.insert(n);
            removeFromMap(n);
            break;
        case Bubble::bubble_cloud:
            n->setEffectDelay(d);
            do_active_cloud(n);
            break;
        default: break;
        }
    }
    // A petskill shot is itself the trigger and does not look for a match.
    if (shot->getType() == Bubble::bubble_petskill) {
        trigger.insert(shot);
        removeFromMap(shot);
    } else {
        check_hit_explode(shot, burst);
    }
    check_drop(d, trigger, burst, fall);
    do_explode_bubbles(burst, false);
    do_drop_bubbles(fall);
    // Either the shot ends here or the chain of specials takes over and ends it after its last
    // wave.
    if (trigger.empty()) finishShotAfter(d);
    else do_active_bubbles(trigger, d);
    log("active = %d  explode = %d drop = %d", static_cast<int>(trigger.size()), static_cast<int>(burst.size()),
        static_cast<int>(fall.size()));
    handle_hit_result(burst, fall);
    // The shot is in the set too, so a plain match of three passes 2.
    if (!burst.empty() && scoring_) scoring_->setExplodedNum(static_cast<int>(burst.size()) - 1);
}

// Spreads outwards from the shot, breadth first, through touching normal bubbles of one colour.
// Bubbles leave the grid only after the search, because it finds its way through their cells.
void GameBase::check_hit_explode(Bubble* shot, BubbleSet& burst)
{
    BubbleSet matched{shot};
    const bool rainbow = shot->getType() == Bubble::bubble_rainbow;
    std::set<int> colours;
    if (rainbow) {
        // A rainbow takes on the colour of each normal neighbour and spreads once for each of
        // them, always from its own cell. The shared matched set keeps a bubble from being taken
        // twice.
        for (Bubble* n : getRoundBubbles(shot->getColumn(), shot->getRow()))
            if (n->getType() == Bubble::bubble_normal) colours.insert(n->getColor());
        playSound(SOUND_RAINBOW);
    } else {
        colours.insert(shot->getColor());
    }
    std::deque<Bubble*> queue;
    for (int colour : colours) {
        queue.assign(1, shot);
        while (!queue.empty()) {
            Bubble* taken = queue.front();
            queue.pop_front();
            for (Bubble* n : getRoundBubbles(taken->getColumn(), taken->getRow())) {
                if (n->getType() != Bubble::bubble_normal || n->getColor() != colour || matched.count(n)) continue;
                double u = GameRandom::unit();
                // Each step adds to the delay of the bubble it came from, so the bursts run
                // outwards like a wave. From a delay of 0.2, u = 0.5 gives 0.3, while 0 and 1 give
                // 0.25 and 0.35.
                double delay = taken->getEffectDelay() + MATCH_STEP + MATCH_JITTER * (2 * u - 1);
                n->setEffectDelay(static_cast<float>(delay));
                matched.insert(n);
                queue.push_back(n);
            }
        }
    }
    // An ordinary shot needs at least three bubbles, itself included; a rainbow bursts even when
    // alone.
    if (!rainbow && matched.size() <= 2) return;
    for (Bubble* b : matched) {
        removeFromMap(b);
        burst.insert(b);
    }
}

// Marks every cell connected to row 0 through filled neighbours, then takes out the filled cells
// left unmarked. Whatever should stop holding others up must already be out of rows_ when this is
// called.
void GameBase::check_drop(float delay, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const int rows = static_cast<int>(rows_.size());
    if (rows == 0) return;
    const int width = lineWidth_;
    rowWidths_.resize(rows);
    for (int r = 0; r < rows; ++r) rowWidths_[r] = std::min(getLineWidth(r), width);
    reachedCells_.assign(static_cast<size_t>(rows) * width, 0);
    walk_.clear();
    for (Bubble* pivot : getPivots()) {
        if (!pivot || getGridBubble(pivot->getColumn(), pivot->getRow()) != pivot) continue;
        // A cell is packed into one number and unpacked in the walk: with width 11, row 2 and
        // column 3 give 25, and 25 / 11 and 25 % 11 give 2 and 3 back.
        int cell = pivot->getRow() * width + pivot->getColumn();
        if (reachedCells_[cell]) continue;
        reachedCells_[cell] = 1;
        walk_.push_back(cell);
    }
    // Breadth first from the pivots over cell indices (row * W + column); each cell enters the walk once.
    for (size_t i = 0; i < walk_.size(); ++i) {
        const int r = walk_[i] / width, c = walk_[i] % width;
        for (const BeehiveMap::CellPos& o : BeehiveMap::ROUND_OFFSET[BeehiveMap::rowParity(r)]) {
            const int nr = r + o.row, nc = c + o.column;
            if (nr < 0 || nr >= rows || nc < 0 || nc >= rowWidths_[nr]) continue;
            const int cell = nr * width + nc;
            if (reachedCells_[cell] || !rows_[nr][nc]) continue;
            // Marked on entry rather than on visit, so that two neighbours cannot both add the
            // same cell.
            reachedCells_[cell] = 1;
            walk_.push_back(cell);
        }
    }
    GroupSet groups;
    // Row 0 is skipped because its bubbles are the pivots. Removing bubbles during the scan does
    // not affect the outcome, since the marks are already complete.
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            Bubble* b = rows_[r][c];
            if (b && !reachedCells_[r * width + c]) check_dropped_bubble(b, delay, trigger, fall, groups);
        }
    }
    // Groups wait until the scan is over, so one that loses several members at once is activated a
    // single time. This can add to the burst set, which is why the rise is decided afterwards.
    for (BubbleGroup* group : groups) do_active_group(group, trigger, burst, fall);
    if (!burst.empty()) risePending_ = true;
}

// Takes a bubble off the grid and sorts it: specials that set off something of their own, plain
// bubbles that just go, and groups to be activated. Kinds not listed stay in the grid and in none
// of the sets.
void GameBase::check_removed_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& plain,
                                    GroupSet& groups)
{
    mark_scored(bubble->getPosition());
    switch (bubble->getType()) {
    case Bubble::bubble_blackhole:
    case Bubble::bubble_lineblast:
    case Bubble::bubble_arcane:
    case Bubble::bubble_card:
        bubble->setEffectDelay(delay);
        removeFromMap(bubble);
        specials.insert(bubble);
        break;
    case Bubble::bubble_normal:
    case Bubble::bubble_black:
    case Bubble::bubble_frobble:
        bubble->setEffectDelay(delay);
        removeFromMap(bubble);
        plain.insert(bubble);
        break;
    case Bubble::bubble_cloud:
        bubble->setEffectDelay(delay);
        removeFromMap(bubble);
        // A cloud is activated and also leaves with the plain bubbles, so it goes into their set
        // as well.
        do_active_cloud(bubble);
        plain.insert(bubble);
        break;
    case Bubble::bubble_save:
        removeFromMap(bubble);
        // A bubble with a group enters neither bubble set; the group carries the delay and stands
        // for all its members.
        if (BubbleGroup* group = bubble->getGroup()) {
            group->setEffectDelay(delay);
            groups.insert(group);
        } else {
            // No animal to free: it goes with the plain bubbles instead of staying behind off the grid.
            bubble->setEffectDelay(delay);
            plain.insert(bubble);
        }
        break;
    default: break;
    }
}

void GameBase::check_explode_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& burst,
                                    GroupSet& groups)
{
    check_removed_bubble(bubble, delay, specials, burst, groups);
}

void GameBase::check_dropped_bubble(Bubble* bubble, float delay, BubbleSet& specials, BubbleSet& fall,
                                    GroupSet& groups)
{
    check_removed_bubble(bubble, delay, specials, fall, groups);
}

// Expects bubbles already off the grid but still children of the field. Each one swells, is scored
// and removes itself after its own delay.
void GameBase::do_explode_bubbles(const BubbleSet& bubbles, bool perBubbleSound)
{
    recordEntries(bubbles, report_.burst);
    float first = 0;
    for (Bubble* b : bubbles) {
        const float t = b->getEffectDelay();
        // The set is not ordered by delay, so the earliest one has to be searched for; it times
        // the shared pop sound.
        first = b == *bubbles.begin() ? t : std::min(first, t);
        // The cell a bubble remembers is still valid for finding neighbours after its removal, so
        // clouds beside a burst are activated with the same delay.
        for (Bubble* n : getRoundBubbles(b->getColumn(), b->getRow())) {
            if (n->getType() != Bubble::bubble_cloud) continue;
            n->setEffectDelay(t);
            do_active_cloud(n);
        }
        mark_scored(b->getPosition());
        // RemoveSelf comes last, so the bubble is still on the field when the callback reads its
        // position for the score, a quarter of a second after t.
        b->runAction(Sequence::create(DelayTime::create(t), ScaleTo::create(BURST_SECONDS, BURST_SCALE),
                                      CallFunc::create([this, b] {
                                          if (scoring_) scoring_->addExploadeScore(toScoringSpace(b->getPosition()));
                                      }),
                                      RemoveSelf::create()));
        Sprite* picture = Sprite::create();
        picture->setPosition(b->getPosition());
        // Scale 0 keeps the picture unseen during its wait; the zero-length ScaleTo then brings it
        // to full size just as the frames start.
        picture->setScale(0);
        std::vector<FiniteTimeAction*> steps{DelayTime::create(t + BURST_PICTURE_WAIT)};
        if (Animate* play = BubblePictures::frameAnimation("bubble_explode"))
            steps.push_back(Spawn::create(ScaleTo::create(0, Bubble::RES_SCALE), play));
        steps.push_back(RemoveSelf::create());
        picture->runAction(Sequence::create(steps));
        addChild(picture, EFFECT_ORDER);
        if (perBubbleSound) playSoundAfter(SOUND_BURNING, t);
    }
    // Up to 5 bubbles play the first sound, 6 or more the second, once for the whole set.
    if (!perBubbleSound && scored_) playSoundAfter(bubbles.size() < 6 ? SOUND_POP5 : SOUND_POP8, first);
}

// Returns the latest delay in the set, or 0 for an empty one.
float GameBase::do_drop_bubbles(const BubbleSet& bubbles)
{
    recordEntries(bubbles, report_.fall);
    float last = 0;
    for (Bubble* b : bubbles) last = std::max(last, b->getEffectDelay());
    if (scoring_) {
        scoring_->onDropBubbles(bubbles);
    } else {
        // Nobody to catch them: they leave after their delay rather than hang off the grid.
        for (Bubble* b : bubbles) vanishAfterDelay(b);
    }
    return last;
}

// Runs one wave of specials and calls itself with whatever that wave triggers, using fresh sets
// each time. The chain ends, and with it the shot, when a wave triggers nothing new.
void GameBase::do_active_bubbles(const BubbleSet& trigger, float delay)
{
    recordEntries(trigger, report_.triggered);
    BubbleSet trigger2, burst2, fall2;
    float extra = 0;
    for (Bubble* b : trigger) {
        switch (b->getType()) {
        case Bubble::bubble_lineblast:
            do_active_lineblast(b, trigger2, burst2, fall2);
            extra = std::max(extra, LINEBLAST_EXTRA);
            break;
        case Bubble::bubble_blackhole:
            do_active_blackhole(b);
            extra = std::max(extra, BLACKHOLE_EXTRA);
            break;
        case Bubble::bubble_frobble: break;
        case Bubble::bubble_petskill:
            do_active_petskill(b, trigger2, burst2, fall2);
            extra = std::max(extra, SMALL_EXTRA);
            break;
        case Bubble::bubble_card:
            do_active_card(b);
            extra = std::max(extra, SMALL_EXTRA);
            break;
        case Bubble::bubble_arcane:
            do_active_arcane(b, trigger2, burst2, fall2);
            extra = std::max(extra, SMALL_EXTRA);
            break;
        default: break;
        }
    }
    // The longest extra counts, not the sum: a line blast and a card at delay 0.2 give 1.2, and a
    // card set off by them then gives 1.5.
    const float t = delay + extra;
    // The specials may have opened new holes, so support is checked again before this wave's
    // bursts and falls start.
    check_drop(t, trigger2, burst2, fall2);
    do_explode_bubbles(burst2, false);
    do_drop_bubbles(fall2);
    if (trigger2.empty()) finishShotAfter(t);
    else do_active_bubbles(trigger2, t);
}

void GameBase::vanishAfterDelay(Bubble* bubble)
{
    // A negative delay counts as none.
    bubble->runAction(Sequence::create(DelayTime::create(std::max(0.0f, bubble->getEffectDelay())), RemoveSelf::create()));
}

void GameBase::handle_hit_result(const BubbleSet& burst, const BubbleSet& fall)
{
    log("explode = %d drop = %d", static_cast<int>(burst.size()), static_cast<int>(fall.size()));
    // The burst is judged first and takes voiceStyle_, so a shot with 8 bursts and 10 falls is
    // celebrated for the burst alone.
    if (burst.size() > 7 && voiceStyle_ == style_none) {
        voiceStyle_ = style_big_burst;
        celebrate(characterId_ == 2 ? 2 : 1);
        playEffect(characterId_, style_big_burst);
    }
    if (fall.size() > 9 && voiceStyle_ == style_none) {
        celebrate(1);
        playEffect(characterId_, style_big_drop);
    }
}

void GameBase::recordEntries(const BubbleSet& bubbles, std::vector<ShotReport::Entry>& into) const
{
    // Plain values are copied, so the report does not depend on nodes that soon remove themselves.
    for (const Bubble* b : bubbles)
        into.push_back({b->getColumn(), b->getRow(), static_cast<int>(b->getType()), b->getColor()});
}

// Sweeps the field by removing the roof and letting everything it held follow. A wheel field or an
// empty roof gets only the two events.
void GameBase::onTaskComplete()
{
    if (state_ == map_state_task_complete || state_ == map_state_finish) return;
    log("GameBase::onTaskComplete");
    handleEvent(event_task_complete);
    bool roofHeld = !rows_.empty() && std::any_of(rows_[0].begin(), rows_[0].end(), [](Bubble* b) { return b; });
    if (level_.mode != "wheel" && roofHeld) {
        // The lightning runs along row 0 from the left edge of the field rectangle.
        Vec2 centre = getBubblePos(getLineWidth(0) / 2, 0);
        // Only the height of this point is used; the x comes from the rectangle's left edge. Both
        // are joined in the parent's space and converted back.
        Vec2 inParent = convertNodeToParentSpace(centre);
        Vec2 leftEnd = convertParentToNodeSpace(Vec2(fieldRect_.getMinX(), inParent.y));
        Sprite* lightning = addEffectSprite(leftEnd, fieldRect_.size.width / 320, 0, "pet05_shandian", EFFECT_ORDER, false);
        // Anchored at the middle of its left edge, the picture stretches to the right from there;
        // a field 640 wide gives a scale of 2.
        lightning->setAnchorPoint(Vec2(0, 0.5f));
        addEffectSprite(centre, 2, 0, "pet05_paopaobaozha", EFFECT_ORDER, false);

        BubbleSet trigger, burst, fall;
        GroupSet groups;
        // The loop runs over a copy because removing a bubble writes to rows_[0] itself.
        const std::vector<Bubble*> roof = rows_[0];
        for (Bubble* b : roof)
            if (b) check_explode_bubble(b, SWEEP_DELAY, trigger, burst, groups);
        for (BubbleGroup* group : groups) do_active_group(group, trigger, burst, fall);
        // With the roof gone the bubbles below lose their support and fall. A roof bubble of a
        // kind that check_removed_bubble leaves alone still holds up what hangs on it.
        check_drop(SWEEP_DELAY, trigger, burst, fall);
        do_explode_bubbles(burst, false);
        do_drop_bubbles(fall);
        if (!trigger.empty()) do_active_bubbles(trigger, SWEEP_DELAY);
    }
    // Sent at once, while the delayed bursts and falls are still running.
    handleEvent(event_map_cleard);
}
