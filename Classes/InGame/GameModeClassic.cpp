/*
 * Tracks the top row of an eleven-wide bubble grid and completes the level once enough roof cells
 * stand empty. Loading a level records in roofFlags_ which roof cells are held and counts the
 * empty ones as already earned. After that removeFromMap earns units as bubbles leave, while
 * changeState compares the flags with the grid on ready and takes back the units of refilled
 * cells. Both paths share taskDone_ and taskTarget_ and end in onTaskComplete.
 */
#include "InGame/GameModeClassic.h"

#include <algorithm>

#include "InGame/BubblePictures.h"

using namespace engine;

namespace {
constexpr int CLASSIC_LINE_WIDTH = 11;
// A level whose roof is mostly held needs only this many emptied roof cells.
constexpr int SMALL_TASK = 6;
constexpr float STAR_SCALE = 1.2f;
constexpr float STAR_SWELL = 1.5f;
constexpr int STAR_OPACITY = 128;
constexpr float D = Bubble::BUBBLE_DIAMETER;

Action* starForever(Sprite* star)
{
    Animate* shine = BubblePictures::frameAnimation("roof_star");
    return shine ? star->runAction(RepeatForever::create(shine)) : nullptr;
}
} // namespace

GameModeClassic* GameModeClassic::create(const Vec2& launchPoint, const Rect& fieldRect)
{
    return createWithInit<GameModeClassic>(launchPoint, fieldRect);
}

bool GameModeClassic::init(const Vec2& launchPoint, const Rect& fieldRect)
{
    if (!GameBase::init(launchPoint, fieldRect)) return false;
    lineWidth_ = CLASSIC_LINE_WIDTH;
    return true;
}

bool GameModeClassic::roofOccupied(int column) const { return getGridBubble(column, 0) != nullptr; }

bool GameModeClassic::getRoofFlag(int column) const
{
    return column >= 0 && column < static_cast<int>(roofFlags_.size()) && roofFlags_[column];
}

void GameModeClassic::setLevelData(const LevelData& level)
{
    // The base call fills the grid that roofOccupied reads below, so it has to come first.
    GameBase::setLevelData(level);
    taskTarget_ = lineWidth_;
    taskDone_ = 0;
    roofFlags_.assign(lineWidth_, false);
    for (int c = 0; c < lineWidth_; ++c) {
        roofFlags_[c] = roofOccupied(c);
        if (!roofFlags_[c]) ++taskDone_;
        addRoofStar(c);
    }
    // With 2 of 11 cells empty at the start the target drops to 6, leaving four to clear; with 7
    // empty it stays 11, which also leaves four.
    if (taskDone_ < SMALL_TASK) taskTarget_ = SMALL_TASK;
}

void GameModeClassic::addRoofStar(int column)
{
    Sprite* star = Sprite::create();
    star->setPosition(getBubblePos(column, 0));
    star->setScale(STAR_SCALE);
    star->setOpacity(STAR_OPACITY);
    starForever(star);
    addChild(star, 0);
}

void GameModeClassic::removeFromMap(Bubble* bubble)
{
    // Noted before the base call takes the bubble off the grid, since afterwards the cell can no
    // longer show that this bubble was in it.
    const bool onGrid = bubble && getGridBubble(bubble->getColumn(), bubble->getRow()) == bubble;
    GameBase::removeFromMap(bubble);
    if (!onGrid || bubble->getRow() != 0 || !getRoofFlag(bubble->getColumn())) return;
    const int column = bubble->getColumn();
    roofFlags_[column] = false;
    if (taskDone_ >= taskTarget_) return;
    const float delay = bubble->getEffectDelay();
    onGetRoofStar(column, delay);
    ++taskDone_;
    if (taskDone_ >= taskTarget_) {
        runAfter(delay, [this] {
            // Tested again after the delay, because a ready state in between may have found a
            // refilled cell and lowered the count.
            if (taskDone_ >= taskTarget_) onTaskComplete();
        });
    }
}

void GameModeClassic::onGetRoofStar(int column, float delay)
{
    if (!showOnTop_) return;
    Sprite* star = Sprite::create();
    const Vec2 from = convertToWorldSpace(getBubblePos(column, 0));
    star->setPosition(from);
    star->setOpacity(0);
    starForever(star);
    const Vec2 counter = taskCounterPoint();
    // Left-hand stars swing out to the right on their way up, right-hand ones to the left.
    const float side = column <= 5 ? 2 * D : -2 * D;
    BezierConfig path{Vec2(from.x, from.y - 2 * D), Vec2(from.x + side, from.y - 2 * D), counter};
    // The unit is counted at once, but starCollected_ runs only after the delay plus 2 seconds:
    // 0.2 swelling, 1.5 in flight, 0.3 shrinking.
    star->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0, 255), ScaleTo::create(0, STAR_SCALE),
        ScaleTo::create(0.2f, STAR_SWELL),
        Spawn::create(ScaleTo::create(1.5f, STAR_SCALE), EaseSineInOut::create(BezierTo::create(1.5f, path))),
        ScaleTo::create(0.3f, 0), CallFunc::create([this] {
            if (starCollected_) starCollected_();
        }),
        RemoveSelf::create()));
    showOnTop_(star, 0);
}

void GameModeClassic::changeState(map_state newState)
{
    if (newState == map_state_ready && taskDone_ < taskTarget_) {
        for (int c = 0; c < static_cast<int>(roofFlags_.size()); ++c) {
            const bool occupied = roofOccupied(c);
            if (occupied == roofFlags_[c]) continue;
            // A refilled cell turns 4 done into 3, and its flag is set again so that emptying it
            // can earn the unit once more.
            taskDone_ += occupied ? -1 : 1;
            roofFlags_[c] = occupied;
        }
        taskDone_ = std::clamp(taskDone_, 0, taskTarget_);
        if (taskDone_ >= taskTarget_) {
            onTaskComplete();
            // The field has finished; entering ready after that would offer shots on a done level.
            return;
        }
    }
    GameBase::changeState(newState);
}
