// The bubbles that stand in a shot's way: clouds, animal groups, blackholes and frobbles.
#include <algorithm>
#include <iterator>
#include <set>

#include "InGame/BubblePictures.h"
#include "InGame/GameBase.h"
#include "services/GameRandom.h"

using namespace engine;

namespace {
constexpr int SOUND_BLACKHOLE_INTO = 27;
constexpr int SOUND_BLACKHOLE_EXPLODE = 28;
constexpr int SOUND_DISSIPATE = 30;
constexpr int SOUND_SAVE_ANIMALS = 38;
constexpr int EFFECT_ORDER = 7;
// A swallowed shot spirals into the blackhole for this long.
constexpr float SWALLOW_SECONDS = 1.5f;
// A frobble fires on every third shot.
constexpr int FROBBLE_START = -3;
// Each firing frobble adds three tries, so two that fire together give up to six bubbles, and
// fewer when the free cells run out.
constexpr int FROBBLE_SPITS = 3;
} // namespace

// The cloud keeps its cell and turns into a plain bubble of the colour it already carries. One
// closure does the change for both the immediate and the delayed case.
void GameBase::do_active_cloud(Bubble* cloud)
{
    const float t = cloud->getEffectDelay();
    RefPtr<Bubble> keep(cloud);
    auto reveal = [this, keep] {
        playSound(SOUND_DISSIPATE);
        keep->setTo(Bubble::bubble_normal, keep->getColor());
    };
    // With no delay the type changes before this call returns, so whatever runs next in the same
    // step already meets a plain bubble. Even a zero-length action would wait for a later update.
    if (t <= 0) reveal();
    else cloud->runAction(Sequence::create(DelayTime::create(t), CallFunc::create(reveal)));
    addEffectSprite(cloud->getPosition(), 2, t, "cloud_explode", EFFECT_ORDER, true);
}

// Moves the group's members from the grid into the fall set, which the caller drops afterwards,
// then counts the freed animal and flies its figure to the task counter.
void GameBase::do_active_group(BubbleGroup* group, BubbleSet&, BubbleSet&, BubbleSet& fall)
{
    // A group is freed once: its members leave with the first freeing.
    if (group->members().empty()) return;
    const float g = group->getEffectDelay();
    mark_scored(group->getPosition());
    // The loop walks a copy because the list is emptied first, and the empty list is what makes a
    // second call return early.
    std::vector<Bubble*> members(group->members().begin(), group->members().end());
    group->members().clear();
    for (Bubble* m : members) {
        // A member that is neither on the grid nor a save bubble already went with a burst or a blast.
        if (getGridBubble(m->getColumn(), m->getRow()) != m && m->getType() != Bubble::bubble_save) continue;
        m->runAction(Sequence::create(DelayTime::create(g), Show::create()));
        m->setEffectDelay(g);
        fall.insert(m);
        // The member leaves the grid now although it falls after g, so grid lookups later in the
        // same step no longer find it.
        removeFromMap(m);
    }
    const char* animal = nullptr;
    float appear = 1.0f;
    // A group of another shape ends at the default case: its members still fall, but no task
    // count, figure or sound follows.
    switch (group->getShape()) {
    case BubbleGroup::group_triangle: animal = "songshu", appear = 1.6666666f; break;
    case BubbleGroup::group_hexagon: animal = "tuzi"; break;
    case BubbleGroup::group_circle: animal = "cangshu"; break;
    default: return;
    }
    // The count rises at once, ahead of the figure's arrival, and stops at the target: with a
    // target of 3, a fourth group leaves it at 3. The target must not be negative, since clamp
    // needs ordered bounds.
    taskDone_ = std::clamp(taskDone_ + 1, 0, taskTarget_);

    if (showOnTop_) {
        if (Node* figure = BubblePictures::skeleton(animal, "happy")) {
            const Vec2 counter = taskCounterPoint();
            figure->setScale(0);
            figure->setPosition(convertToWorldSpace(group->getPosition()));
            // After g the figure pops up, holds for 0.2 s, flies for 1 s and shrinks for 0.3 s, so
            // animalArrived_ is called at g + 1.5 s, just before the figure removes itself.
            figure->runAction(Sequence::create(
                DelayTime::create(g), ScaleTo::create(0, appear), DelayTime::create(0.2f),
                Spawn::create(EaseSineOut::create(MoveTo::create(1.0f, counter)), ScaleTo::create(1.0f, 0.3f)),
                ScaleTo::create(0.3f, 0), CallFunc::create([this] {
                    if (animalArrived_) animalArrived_();
                }),
                RemoveSelf::create()));
            showOnTop_(figure, EFFECT_ORDER);
        }
    }
    // The test against the target reads taskDone_ when the delay is over, so it includes groups
    // counted in the meantime.
    group->runAction(Sequence::create(DelayTime::create(g), CallFunc::create([this] {
                                          playSound(SOUND_SAVE_ANIMALS);
                                          if (taskDone_ >= taskTarget_) onTaskComplete();
                                      }),
                                      RemoveSelf::create()));
}

// The blackhole's colour is a negative counter that is full at zero. From -3 a plain shot brings
// it to -2, while a rainbow or fireball adds 3 and fills it at once. The null result tells
// onShotStopped that no bubble rests on the grid, so it runs check_inhale_result instead of
// resolveHit.
Bubble* GameBase::onBlackholeHit(Bubble* shot, Bubble* blackhole, const Vec2& contact)
{
    const bool strong = shot->getType() == Bubble::bubble_rainbow || shot->getType() == Bubble::bubble_fireball;
    const int counter = blackhole->getColor() + (strong ? 3 : 1);
    blackhole->setColor(counter);
    const bool full = counter >= 0;

    // The shot leaves the grid (it was placed on landing) and spirals into a turning node at the blackhole.
    removeFromMap(shot);
    Node* swirl = Node::create();
    swirl->setPosition(blackhole->getPosition());
    swirl->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    addChild(swirl, EFFECT_ORDER);
    // Leaving the old parent could drop the last reference, so this one holds the shot until the
    // turning node has it.
    RefPtr<Bubble> keepShot(shot);
    shot->removeFromParentAndCleanup(false);
    swirl->addChild(shot, EFFECT_ORDER);
    // The turning node's origin is the blackhole's centre, so this is a point one radius out on
    // the side of contact. A shot that touched from the left starts at (-radius, 0).
    shot->setPosition(-(blackhole->getPosition() - contact).getNormalized() * Bubble::BUBBLE_RADIO);

    const float d = shot->getEffectDelay();
    if (full) {
        playSound(SOUND_BLACKHOLE_EXPLODE);
        // The hole bursts when the swallow of 1.5 s is over. It leaves the grid already here, so
        // the drop check that follows in check_inhale_result works without it.
        blackhole->setEffectDelay(d + 1.5f);
        removeFromMap(blackhole);
        do_active_blackhole(blackhole);
    } else {
        playSound(SOUND_BLACKHOLE_INTO);
        addEffectSprite(blackhole->getPosition(), 1.5f, d + 1.7f, "blackhole_inhale", 6, false);
    }
    blackhole->runAction(Sequence::create(ScaleTo::create(0, 1.2f), ScaleTo::create(2.0f, 1.0f)));

    // A straight move to the centre of a turning node looks like a spiral: at one turn in 2 s, the
    // 1.5 s cover 270 degrees.
    shot->runAction(Spawn::create(MoveTo::create(SWALLOW_SECONDS, Vec2::ZERO), ScaleTo::create(SWALLOW_SECONDS, 0)));
    RefPtr<Bubble> hole(blackhole);
    RefPtr<Node> turning(swirl);
    // The clean-up runs on the field: removing the turning node stops every action of the shot inside it.
    runAfter(SWALLOW_SECONDS, [hole, turning, keepShot, full] {
        // A blackhole that is not full turns faster with its new counter.
        if (!full) hole->setTo(Bubble::bubble_blackhole, hole->getColor());
        keepShot->removeFromParent();
        turning->removeFromParent();
    });
    return nullptr;
}

// Shows the effect and removes the node 1.1 s after its delay. The grid is not touched here;
// onBlackholeHit clears the cell before calling.
void GameBase::do_active_blackhole(Bubble* blackhole)
{
    const float t = blackhole->getEffectDelay();
    addEffectSprite(blackhole->getPosition(), 1.5f, t + 0.2f, "blackhole_inhale", EFFECT_ORDER, true);
    blackhole->runAction(Sequence::create(DelayTime::create(t + 1.1f), RemoveSelf::create()));
}

// One walk over the lower rows collects the free cells beside bubbles and advances the frobble
// counters; the spitting follows once the number of firing frobbles is known.
void GameBase::do_active_frobble()
{
    const int rows = static_cast<int>(rows_.size());
    const bool wheel = level_.mode == "wheel";
    // A set holds a cell once however many bubbles touch it, so a crowded cell gets no extra
    // entries in the draw.
    std::set<BeehiveMap::CellPos> free;
    int firing = 0;
    // Rows past the last one count as free, so a bubble can be spat below the field's lowest row.
    // The callers must rule out negative indices first.
    auto isFree = [&](int c, int r) { return r >= static_cast<int>(rows_.size()) || !rows_[r][c]; };
    auto walk = [&](Bubble* b) {
        forEachNeighbourCell(b->getColumn(), b->getRow(), [&](int c, int r) {
            // A wheel keeps two cells clear along each edge: with a line width of 20, columns and
            // rows 2 to 17 qualify. Elsewhere a row is shortened by its parity and has no lower
            // limit.
            bool inside = wheel ? (c >= 2 && c <= lineWidth_ - 3 && r >= 2 && r <= lineWidth_ - 3)
                                : (c >= 0 && c < lineWidth_ - BeehiveMap::rowParity(r) && r >= 0);
            if (inside && isFree(c, r)) free.insert({c, r});
        });
        if (b->getType() != Bubble::bubble_frobble) return;
        int counter = b->getColor() + 1;
        // Counting from -3, the steps are -2, -1 and 0; at 0 the frobble fires and starts again at
        // -3.
        if (counter >= 0) {
            ++firing;
            counter = FROBBLE_START;
        }
        b->setTo(Bubble::bubble_frobble, counter);
    };
    // Outside the wheel, rows above the lowest VISIBLE_LINES + 1 are skipped, so frobbles up there
    // do not advance either.
    const int firstRow = wheel ? 0 : std::max(0, rows - VISIBLE_LINES - 1);
    for (int r = firstRow; r < rows; ++r)
        for (Bubble* b : std::vector<Bubble*>(rows_[r]))
            if (b) walk(b);

    for (int i = 0; i < FROBBLE_SPITS * firing && !free.empty(); ++i) {
        auto chosen = free.begin();
        std::advance(chosen, GameRandom::pick(static_cast<int>(free.size())));
        const BeehiveMap::CellPos cell = *chosen;
        Bubble* spat = Bubble::create(Bubble::bubble_normal, randColorInMap());
        // The cell has to be set before addBubble, which is given nothing else to place the bubble
        // by.
        spat->setCell(cell.column, cell.row);
        spat->setScale(0);
        spat->runAction(ScaleTo::create(0.2f, 1.0f));
        addChild(spat, 1);
        addBubble(spat);
        // Free neighbours of the new bubble join the pool, so a later one can hang on it. This
        // runs after addBubble so that isFree sees the cell as taken.
        forEachNeighbourCell(cell.column, cell.row, [&](int c, int r) {
            if (c >= 0 && c < lineWidth_ - BeehiveMap::rowParity(r) && r >= 0 && isFree(c, r)) free.insert({c, r});
        });
        free.erase(cell);
    }
}
