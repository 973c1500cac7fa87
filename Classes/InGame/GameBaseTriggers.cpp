// The specials that blast the field when the chain triggers them (line blast, bomb, card) and the fireball's flight.
#include <algorithm>
#include <cmath>
#include <string>

#include "InGame/BubblePictures.h"
#include "InGame/GameBase.h"
#include "InGame/Scoring.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
constexpr int SOUND_LIGHTING = 9;
constexpr int SOUND_BOMB = 29;
constexpr int EFFECT_ORDER = 7;
// The line blast's flash covers everything, over every other effect.
constexpr int FLASH_ORDER = 254;
constexpr uint8_t FLASH_OPACITY = 200;
// Draw order of a fireball in flight.
constexpr int FLYING_ORDER = 4;
// Seconds a fireball's trail takes to shrink away.
constexpr float TRAIL_SHRINK = 0.5f;
constexpr float PI = 3.14159265358979f;

// The angle is counter-clockwise, as in mathematics; callers that set a node's rotation negate it,
// because rotation grows clockwise.
float degreesOf(const Vec2& v) { return v.getAngle() * 180 / PI; }
} // namespace

// Without a callback the node is not attached anywhere, so the effect is simply not seen and the
// game logic goes on.
void GameBase::showOnTop(Node* node, int order)
{
    if (showOnTop_) showOnTop_(node, order);
}

// The point is in world coordinates, since the sprite is shown outside the field. It stays
// invisible until the wait is over, plays once and removes itself; the returned pointer serves for
// adjustments right after the call.
Sprite* GameBase::topEffect(const Vec2& world, float scale, float wait, const char* animation, int order)
{
    Sprite* sprite = Sprite::create();
    sprite->setPosition(world);
    sprite->setScale(scale);
    sprite->setOpacity(0);
    // The zero-length fade makes the sprite appear in one step when the wait ends. A negative wait
    // counts as none.
    std::vector<FiniteTimeAction*> steps{DelayTime::create(std::max(0.0f, wait)), FadeTo::create(0, 255)};
    if (Animate* play = BubblePictures::frameAnimation(animation)) steps.push_back(play);
    steps.push_back(RemoveSelf::create());
    sprite->runAction(Sequence::create(steps));
    showOnTop(sprite, order);
    return sprite;
}

// Passes each bubble that is still on the grid to check_explode_bubble and collects the groups it
// touches. The skills, the line blast and the bomb all work through this method, so a bubble named
// twice is handled once.
void GameBase::blastBubbles(const std::vector<Bubble*>& bubbles, float delay, BubbleSet& trigger, BubbleSet& burst,
                            BubbleSet& fall, bool spareMonkey)
{
    GroupSet groups;
    for (Bubble* b : bubbles) {
        // A bubble blasted earlier in this step is no longer on the grid: it is not met again.
        if (getGridBubble(b->getColumn(), b->getRow()) != b) continue;
        // A pivot is passed over only when the caller asks for it, as the laser and the lightning
        // do.
        if (spareMonkey && b->getType() == Bubble::bubble_pivot) continue;
        check_explode_bubble(b, delay, trigger, burst, groups);
    }
    // Groups wait until the loop is done because freeing one takes its members off the grid, and
    // members later in the list would then be skipped. The set also makes several hits on one
    // group free it a single time.
    for (BubbleGroup* group : groups) do_active_group(group, trigger, burst, fall);
}

// The flash and the bolts need showOnTop_, but the row is blasted with or without it. The blast
// carries a delay of d + 1.0, which leaves time for the flash and the start of the bolts.
void GameBase::do_active_lineblast(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    mark_scored(b->getPosition());
    if (showOnTop_) {
        const Size win = Director::getInstance()->getWinSize();
        Sprite* flash = Sprite::create("white_pixel.png");
        const Size& pixel = flash->getContentSize();
        // A picture without size would make the division fail, so it then keeps its own scale.
        if (pixel.width > 0 && pixel.height > 0) flash->setScale(win.width / pixel.width, win.height / pixel.height);
        flash->setAnchorPoint(Vec2::ZERO);
        flash->setPosition(Vec2::ZERO);
        flash->setColor(Color3B::BLACK);
        flash->setOpacity(0);
        // The screen darkens from d + 0.4 to d + 0.6, turns fully white for 0.1 s and clears at d
        // + 0.7, the moment the second bolt picture starts.
        flash->runAction(Sequence::create(DelayTime::create(d + 0.4f), FadeTo::create(0.2f, FLASH_OPACITY),
                                          CallFunc::create([flash] {
                                              // The plain pointer holds here because the action
                                              // runs on the flash itself and RemoveSelf comes
                                              // after it.
                                              flash->setColor(Color3B::WHITE);
                                              flash->setOpacity(255);
                                          }),
                                          DelayTime::create(0.1f), RemoveSelf::create()));
        showOnTop(flash, FLASH_ORDER);

        // The lightning spans the field at the blast's height.
        const Vec2 across = convertToWorldSpace(Vec2(0, b->getPosition().y));
        const Vec2 world = convertToWorldSpace(b->getPosition());
        struct Bolt {
            const char* frame;
            const char* animation;
            float wait;
        };
        // The first entry is attached first although it starts 0.1 s later, which puts it beneath
        // the other at the same draw order.
        for (const Bolt& bolt : {Bolt{"shandianB_01.png", "lineblast_lighting_b", 0.7f},
                                 Bolt{"shandianA_01.png", "lineblast_lighting_a", 0.6f}}) {
            Sprite* lightning = BubblePictures::frame(bolt.frame);
            const float width = lightning->getContentSize().width;
            // The bolt is scaled evenly to the field's width: a picture 320 wide in a field of 640
            // doubles in height too.
            if (width > 0) lightning->setScale(fieldRect_.size.width / width);
            lightning->setPosition(across);
            lightning->setOpacity(0);
            std::vector<FiniteTimeAction*> steps{DelayTime::create(d + bolt.wait), FadeTo::create(0, 255)};
            if (Animate* play = BubblePictures::frameAnimation(bolt.animation)) steps.push_back(play);
            steps.push_back(RemoveSelf::create());
            lightning->runAction(Sequence::create(steps));
            showOnTop(lightning, EFFECT_ORDER);
        }
        topEffect(world, 2, d + 0.7f, "lineblast_explode_b", EFFECT_ORDER);
        topEffect(world, 2, d + 0.2f, "lineblast_explode_a", EFFECT_ORDER);
    }
    // The bubble goes as the darkening begins, well before its row is blasted.
    b->runAction(Sequence::create(DelayTime::create(std::max(0.0f, d + 0.4f)), RemoveSelf::create()));
    playSound(SOUND_LIGHTING);

    // The row is gathered before the blast because blasting takes bubbles off the grid while the
    // list is being walked. A row index outside the grid leaves the list empty, and nothing is
    // blasted.
    std::vector<Bubble*> row;
    if (b->getRow() >= 0 && b->getRow() < static_cast<int>(rows_.size()))
        for (Bubble* other : rows_[b->getRow()])
            if (other) row.push_back(other);
    blastBubbles(row, d + 1.0f, trigger, burst, fall, false);
}

// Blasts the direct neighbours 0.3 s after the bomb's own delay. The neighbours are collected
// first, so changes to the grid during the blast do not disturb the walk.
void GameBase::do_active_arcane(Bubble* b, BubbleSet& trigger, BubbleSet& burst, BubbleSet& fall)
{
    const float d = b->getEffectDelay();
    mark_scored(b->getPosition());
    b->runAction(Sequence::create(DelayTime::create(std::max(0.0f, d)),
                                  CallFunc::create([this] { playSound(SOUND_BOMB); }), RemoveSelf::create()));
    addEffectSprite(b->getPosition(), 1.5f, d, "pet01_baozha", EFFECT_ORDER, false);
    const BubbleSet around = getRoundBubbles(b->getColumn(), b->getRow());
    blastBubbles({around.begin(), around.end()}, d + 0.3f, trigger, burst, fall, false);
}

// The card is counted at once, while its picture waits for the bubble's delay. It adds nothing to
// the trigger, burst or fall sets.
void GameBase::do_active_card(Bubble* b)
{
    mark_scored(b->getPosition());
    // Colours 1 to 4 have a counter each and the rest share counter 0: colour 3 adds to
    // cardCounts_[3], colour 7 to cardCounts_[0]. The array therefore needs five entries.
    const int animal = b->getColor() >= 1 && b->getColor() <= 4 ? b->getColor() : 0;
    ++cardCounts_[static_cast<size_t>(animal)];
    // The point is taken before the wait, so the picture appears where the bubble is now even if
    // the field moves meanwhile.
    const Vec2 world = convertToWorldSpace(b->getPosition());
    // The reference keeps the field alive for as long as the delayed action may still call it.
    RefPtr<GameBase> self(this);
    b->runAction(Sequence::create(DelayTime::create(std::max(0.0f, b->getEffectDelay())), CallFunc::create([self, world, animal] {
                                      if (!self->showOnTop_) return;
                                      Armature* card = Armature::create("kapian");
                                      if (!card) return;
                                      card->setPosition(world);
                                      // The card goes when its movement ends, whether it reports a finished
                                      // round or a plain end.
                                      card->getAnimation()->setMovementEventCallFunc(
                                          [](Armature* a, MovementEventType type, const std::string&) {
                                              if (type == MovementEventType::START) return;
                                              // The callback is cleared before the removal, so a
                                              // further event cannot remove the card a second
                                              // time.
                                              a->getAnimation()->setMovementEventCallFunc(nullptr);
                                              a->removeFromParent();
                                          });
                                      // The last argument of 0 plays the movement once, and its
                                      // end is what takes the card away. Animal 2 plays
                                      // Animation2.
                                      card->getAnimation()->play("Animation" + std::to_string(animal), -1, 0);
                                      self->showOnTop(card, EFFECT_ORDER);
                                  }),
                                  RemoveSelf::create()));
}

// The whole result is worked out at launch: each bubble on the line gets the moment the fireball
// reaches it as its delay, and the flight afterwards is mere display. The fireball is not placed
// on the grid. Without a path it returns false before any event is sent.
bool GameBase::process_fireball(Bubble* b, const Vec2& direction)
{
    std::vector<Vec2> path;
    if (!get_line_sections(false, Bubble::bubble_fireball, direction, path)) return false;
    handleEvent(event_shoot_bubble_launch);
    lastDirection_ = direction;
    // Just the first leg of the path is used, so a fireball does not bounce. A successful
    // get_line_sections must deliver at least two points.
    const Vec2 start = path[0];
    Vec2 end = path[1];
    const Vec2 along = (end - start).getNormalized();

    std::vector<BubbleMap::CellOnLine> crossed;
    map_->get_cells_on_line({start, end}, Bubble::COLLISON_RADIO, crossed);
    BubbleSet trigger, burst, fall;
    GroupSet groups;
    float t = 0;
    bool stopped = false;
    // Both the stop at a pivot and the final value of t rely on the cells coming in order from
    // near to far.
    for (const BubbleMap::CellOnLine& cell : crossed) {
        const float p = cell.pv.x;
        if (cell.bubble->getType() == Bubble::bubble_pivot) {
            // The flight ends one radius short of the pivot's position along the line: a pivot at
            // 400 stops it at 400 less a radius. Bubbles beyond it are left alone.
            end = start + along * (p - Bubble::BUBBLE_RADIO);
            stopped = true;
            break;
        }
        // With a speed of 1000, a bubble 500 along the line goes after 0.5 s. One slightly behind
        // the start has a negative p and goes at once. After the loop t belongs to the last bubble
        // hit, or is 0 if there was none.
        t = std::max(0.0f, p / shotSpeed_);
        check_explode_bubble(cell.bubble, t, trigger, burst, groups);
    }
    // Groups are freed before the drop check, so their members are off the grid when it looks for
    // bubbles that have lost their hold.
    for (BubbleGroup* group : groups) do_active_group(group, trigger, burst, fall);
    check_drop(t, trigger, burst, fall);
    do_explode_bubbles(burst, true);
    do_drop_bubbles(fall);
    // Exactly one path carries the shot on: without triggered specials it finishes after t,
    // otherwise the chain in do_active_bubbles takes over.
    if (trigger.empty()) finishShotAfter(t);
    else do_active_bubbles(trigger, t);
    // The extra diameter lengthens the flight and the reported track, not the list of bubbles hit,
    // which is already complete.
    if (!stopped) end += along * Bubble::BUBBLE_DIAMETER;
    report_.track = {start, end};
    flyFireball(b, start, end);
    return true;
}

// Shows the flight that process_fireball has already settled: the fireball moves while a second
// action drops trails, and the landing reports the score and plays the blast.
void GameBase::flyFireball(Bubble* b, const Vec2& start, const Vec2& end)
{
    // Changing parents could release the last reference, so the fireball is held until this method
    // returns; by then the field has it.
    RefPtr<Bubble> keep(b);
    if (b->getParent() != this) {
        if (b->getParent()) b->removeFromParentAndCleanup(false);
        addChild(b, FLYING_ORDER);
    } else {
        reorderChild(b, FLYING_ORDER);
    }
    // The end point is converted now, because the field may have moved by the landing. It also
    // replaces the point that mark_scored noted for the first hit.
    const Vec2 scoredAt = toScoringSpace(end);
    scoredPoint_ = scoredAt;
    b->setPosition(start);
    // Straight up is 90 degrees and gives -180, to the right is 0 and gives -90, which suits a
    // picture drawn pointing down.
    b->setRotation(-90 - degreesOf(end - start));

    const float length = (end - start).length();
    const float seconds = length / shotSpeed_;
    // One trail for each full diameter of flight: a length of 10.7 diameters gives 10. A flight
    // shorter than one diameter gives 0, and the test below then avoids dividing by it.
    const int trails = static_cast<int>(std::floor(length / Bubble::BUBBLE_DIAMETER));
    Node* parent = getParent();
    const int effectOrder = getLocalZOrder() + 1;
    // Trails and blast hang in the field's parent, one order above the field, so they stay put
    // when the field moves. The field point is converted at the moment of the call.
    auto effectInParent = [this, parent, effectOrder](Node* effect, const Vec2& fieldPoint) {
        if (!parent) return;
        effect->setPosition(convertNodeToParentSpace(fieldPoint));
        parent->addChild(effect, effectOrder);
    };
    if (trails > 0) {
        // The waits add up to the flight time, so the trails are spread evenly along the path
        // while the move runs beside them.
        b->runAction(Repeat::create(Sequence::create(DelayTime::create(seconds / trails), CallFunc::create([b, effectInParent] {
                                                         Sprite* trail = BubblePictures::frame("huoqiu_tuowei.png");
                                                         trail->setRotation(b->getRotation());
                                                         trail->runAction(Sequence::create(
                                                             ScaleTo::create(TRAIL_SHRINK, 0), RemoveSelf::create()));
                                                         effectInParent(trail, b->getPosition());
                                                     })),
                                    static_cast<unsigned>(trails)));
    }
    RefPtr<GameBase> self(this);
    b->runAction(Sequence::create(MoveBy::create(seconds, end - start), CallFunc::create([self, scoredAt, end, effectInParent] {
                                      // Points are shown at landing, provided something was marked
                                      // as scored by then; a fireball that met nothing reports no
                                      // hit.
                                      if (self->scored_ && self->scoring_) self->scoring_->onShootHit(scoredAt);
                                      Sprite* blast = Sprite::create();
                                      blast->setScale(2);
                                      std::vector<FiniteTimeAction*> steps;
                                      // If the animation is missing, the list holds just the
                                      // removal and the empty sprite goes straight away.
                                      if (Animate* play = BubblePictures::frameAnimation("huoqiu_baozha")) steps.push_back(play);
                                      steps.push_back(RemoveSelf::create());
                                      blast->runAction(Sequence::create(steps));
                                      effectInParent(blast, end);
                                  }),
                                  RemoveSelf::create()));
}
