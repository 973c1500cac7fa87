/*
 * Runs a bubble field that spins around one pivot bubble and is won when that bubble has no
 * neighbours left. A landing shot is turned into a rotation action whose start and end are
 * reported through handleEvent. While the field rotates, update checks every frame for bubbles
 * outside the keep rectangle, throws them off and then drops whatever is no longer connected to
 * the pivot. After a shot, prepare_map_for_shoot repeats that check and either frees the pivot or
 * reports the map as checked. All of this hangs on pivot_, which is null once the pivot is freed.
 */
#include "InGame/GameModeWheel.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "InGame/BubblePictures.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
constexpr int WHEEL_LINE_WIDTH = 21;
constexpr float R = Bubble::BUBBLE_RADIO;
constexpr float D = Bubble::BUBBLE_DIAMETER;
constexpr float LH = Bubble::LINE_HEIGHT;
constexpr float THROW_SECONDS = 0.2f;
constexpr int MONKEY_ORDER = 7;
// Per row from four above the pivot to three below: the columns (relative to the pivot's) that always stay.
// Every other bubble, the rows from four below the pivot on included, must stay inside the keep rectangle.
constexpr int KEEP_ROWS = 8;
constexpr int KEEP_COLUMNS[KEEP_ROWS][2] = {{-2, 2}, {-3, 2}, {-3, 3}, {-4, 3}, {-4, 4}, {-4, 3}, {-3, 3}, {-3, 2}};

// Odd rows of the grid sit half a bubble to the right, so a pivot in such a row carries that shift
// with it.
Vec2 pivotOffset(int pivotRow) { return Vec2(BeehiveMap::rowParity(pivotRow) ? R : 0, 0); }
} // namespace

GameModeWheel* GameModeWheel::create(const Vec2& launchPoint, const Rect& fieldRect)
{
    return createWithInit<GameModeWheel>(launchPoint, fieldRect);
}

bool GameModeWheel::init(const Vec2& launchPoint, const Rect& fieldRect)
{
    if (!GameBase::init(launchPoint, fieldRect)) return false;
    rotating_ = false;
    lineWidth_ = WHEEL_LINE_WIDTH;
    turnFactor_ = 60;
    scheduleUpdate();
    return true;
}

int GameModeWheel::getLineWidth(int) { return lineWidth_; }

Vec2 GameModeWheel::getBubblePos(int column, int row)
{
    if (map_) return map_->getCellPosition(column, row);
    // Before a level's map exists, a temporary grid with the same pivot and offset gives the
    // position that the real map would give.
    return BeehiveMap(R, level_.pivotColumn, level_.pivotRow, pivotOffset(level_.pivotRow)).getCellPosition(column, row);
}

std::vector<Bubble*> GameModeWheel::getPivots()
{
    if (!pivot_) return {};
    return {pivot_};
}

void GameModeWheel::setLevelData(const LevelData& level)
{
    level_ = level;
    shots_ = level.queue;
    taskTarget_ = 1;
    taskDone_ = 0;
    pivot_ = nullptr;

    Vec2 centre(fieldRect_.getMidX(), fieldRect_.getMaxY() - 4.9f * D);
    const Vec2 world = getParent() ? getParent()->convertToWorldSpace(centre) : centre;
    // The rectangle reaches 5 bubble widths to each side and below the centre but only 4 above it.
    // It is fixed here in world coordinates, so the field must already have its parent, and a
    // parent moved later does not carry it along.
    keepRect_ = Rect(world.x - 5 * D, world.y - 5 * D, 10 * D, 9 * D);
    const int half = lineWidth_ / 2;
    setAnchorPoint(Vec2::ZERO);
    // A pivot in the middle cell (10, 10) adds nothing to the centre; one in column 11 moves the
    // field one bubble to the right.
    setPosition(centre + Vec2((level.pivotColumn - half) * D, (half - level.pivotRow) * LH));

    clearData();
    map_ = std::make_unique<BubbleMap>(R, level.pivotColumn, level.pivotRow, pivotOffset(level.pivotRow));
    placeBubbles(level.graph);
    Bubble* pivot = getGridBubble(level.pivotColumn, level.pivotRow);
    if (pivot && pivot->getType() == Bubble::bubble_pivot) pivot_ = pivot;
    else log("GameModeWheel: no monkey at the pivot cell (%d, %d)", level.pivotColumn, level.pivotRow);
}

void GameModeWheel::setRotation(float degrees)
{
    GameBase::setRotation(degrees);
    // A field turned by 30 degrees gives each bubble -30, so the two cancel out on screen. Empty
    // cells are null and are skipped.
    for (std::vector<Bubble*>& row : rows_)
        for (Bubble* b : row)
            if (b) b->setRotation(-degrees);
}

void GameModeWheel::update(float dt)
{
    effectUpate(dt);
    if (rotating_ && state_ != map_state_task_complete && state_ != map_state_finish) doMapCollisionCheck();
}

void GameModeWheel::onBubbleHit(Bubble* shot, const Vec2& point, const Vec2& direction)
{
    const Vec2 d = direction.getNormalized();
    const Vec2 u = (getBubblePos(level_.pivotColumn, level_.pivotRow) - point).getNormalized();
    // The cross product of two unit vectors, so k runs from -1 to 1 and is 0 for a shot aimed
    // straight at the pivot. A shot flying straight up that hits level with the pivot on its right
    // has d = (0, 1) and u = (-1, 0), so k is -1: with a factor of 60 the wheel turns 60 degrees
    // counter-clockwise in 1.6 seconds.
    const double k = static_cast<double>(d.x) * -u.y + static_cast<double>(d.y) * u.x;
    const float seconds = static_cast<float>(std::fabs(0.8 * k * 2));
    runAction(Sequence::create(DelayTime::create(shot->getEffectDelay()),
                               CallFunc::create([this] { handleEvent(event_map_rotate_start); }),
                               EaseOut::create(RotateBy::create(seconds, static_cast<float>(turnFactor_ * k)), 5.0f),
                               CallFunc::create([this] { handleEvent(event_map_rotate_done); })));
}

void GameModeWheel::prepare_map_for_shoot()
{
    if (state_ == map_state_task_complete || state_ == map_state_finish) return;
    // Has to run before the neighbours are counted, so that bubbles it throws off no longer hold
    // the pivot.
    doMapCollisionCheck();
    if (pivot_ && getRoundBubbles(pivot_->getColumn(), pivot_->getRow()).empty()) onSoulFreed();
    else handleEvent(event_map_checked);
}

void GameModeWheel::checkMap()
{
    if (state_ == map_state_task_complete || state_ == map_state_finish) return;
    doMapCollisionCheck();
}

void GameModeWheel::throwOff(Bubble* bubble)
{
    removeFromMap(bubble);
    // The grid forgets the bubble at once, while its node lives on until it has shrunk away.
    bubble->runAction(Sequence::create(ScaleTo::create(THROW_SECONDS, 0), RemoveSelf::create()));
}

void GameModeWheel::doMapCollisionCheck()
{
    const int pc = level_.pivotColumn, pr = level_.pivotRow;
    const int rows = static_cast<int>(rows_.size());
    std::vector<Bubble*> thrown;
    for (int r = 0; r < std::min(rows, lineWidth_); ++r) {
        // With the pivot in row 10, row 6 is band 0 and row 10 is band 4; for pivot column 10 they
        // keep columns 8 to 12 and 6 to 14.
        const int band = r - (pr - 4);
        // Rows next to the pivot keep their middle columns whatever happens; the rest must stay in the rectangle.
        const bool banded = band >= 0 && band < KEEP_ROWS;
        for (int c = 0; c < lineWidth_; ++c) {
            Bubble* b = rows_[r][c];
            if (!b || b == pivot_) continue;
            if (banded && c >= pc + KEEP_COLUMNS[band][0] && c <= pc + KEEP_COLUMNS[band][1]) continue;
            if (!keepRect_.containsPoint(convertToWorldSpace(b->getPosition()))) thrown.push_back(b);
        }
    }
    for (Bubble* b : thrown) throwOff(b);
    checkDrop();
}

// Walks breadth-first from the pivot through neighbouring bubbles; what the walk does not reach
// from row 1 down is loose. The set admits each bubble once, which ends the walk even though
// neighbours lead back to each other.
void GameModeWheel::checkDrop()
{
    const int rows = static_cast<int>(rows_.size());
    std::set<Bubble*> reached;
    std::deque<Bubble*> walk;
    if (pivot_) {
        reached.insert(pivot_);
        walk.push_back(pivot_);
    }
    while (!walk.empty()) {
        Bubble* b = walk.front();
        walk.pop_front();
        for (Bubble* n : getRoundBubbles(b->getColumn(), b->getRow()))
            if (reached.insert(n).second) walk.push_back(n);
    }
    std::vector<Bubble*> loose;
    for (int r = 1; r < rows; ++r)
        for (Bubble* b : rows_[r])
            if (b && !reached.count(b)) loose.push_back(b);
    for (Bubble* b : loose) {
        // A group handled earlier in this loop may already have thrown this bubble off.
        if (getGridBubble(b->getColumn(), b->getRow()) != b) continue;
        if (b->getType() == Bubble::bubble_blackhole) {
            removeFromMap(b);
            b->removeFromParent();
            continue;
        }
        BubbleGroup* group = b->getType() == Bubble::bubble_save ? b->getGroup() : nullptr;
        if (group) {
            // Thrown off with its cover: the animal is not freed.
            std::vector<Bubble*> members(group->members().begin(), group->members().end());
            group->members().clear();
            group->removeFromParent();
            for (Bubble* m : members) {
                m->setVisible(true);
                if (m != b && getGridBubble(m->getColumn(), m->getRow()) == m) throwOff(m);
            }
        }
        throwOff(b);
    }
}

void GameModeWheel::onSoulFreed()
{
    if (!pivot_) return;
    Bubble* pivot = pivot_;
    // Cleared first, so a second call returns at the top and getPivots already reports nothing.
    pivot_ = nullptr;
    taskDone_ = std::clamp(taskDone_ + 1, 0, taskTarget_);
    const float delay = pivot->getEffectDelay();
    runAfter(delay, [this] {
        if (taskDone_ >= taskTarget_) onTaskComplete();
    });
    // The flight is only for show: without a top layer or the armature it is skipped, and the task
    // still completes after the delay.
    if (showOnTop_) {
        if (Armature* monkey = Armature::create("houzi")) {
            monkey->getAnimation()->play("free", -1, 1);
            monkey->setScale(0);
            monkey->setPosition(convertToWorldSpace(pivot->getPosition()));
            monkey->runAction(Sequence::create(
                DelayTime::create(delay), ScaleTo::create(0, 1), DelayTime::create(0.2f),
                Spawn::create(EaseSineOut::create(MoveTo::create(1.0f, taskCounterPoint())), ScaleTo::create(1.0f, 0.3f)),
                ScaleTo::create(0.2f, 0.5f), DelayTime::create(0.2f), CallFunc::create([this] {
                    if (monkeyArrived_) monkeyArrived_();
                }),
                RemoveSelf::create()));
            showOnTop_(monkey, MONKEY_ORDER);
        }
    }
    removeFromMap(pivot);
    pivot->runAction(Sequence::create(DelayTime::create(delay), RemoveSelf::create()));
}
