// The moving field: the descent frame by frame, the pull-down when nothing is near the bottom, and the danger and
// over tests against the danger line.
#include "InGame/GameBase.h"

using namespace engine;

namespace {
// Heights in the parent's coordinates: a plain bubble below this (plus a radius) keeps the field from being pulled
// down; a bubble's bottom is its centre less this; the over and danger margins above the danger line.
constexpr float LOW_ENOUGH_Y = 896;
constexpr float BUBBLE_BOTTOM = 29;
constexpr float OVER_MARGIN = 15;
constexpr float DANGER_ZONE = 116;
// The draw order of the plain bubbles the descent watches.
constexpr int WATCHED_ORDER = 1;
} // namespace

bool GameBase::checkIsNeedDown() const
{
    for (Node* child : getChildren()) {
        if (child->getLocalZOrder() != WATCHED_ORDER) continue;
        if (convertNodeToParentSpace(child->getPosition()).y < LOW_ENOUGH_Y + Bubble::BUBBLE_DIAMETER / 2) return false;
    }
    return true;
}

void GameBase::updateMovingField()
{
    if (!map_ || scrolling_ || !movingField_ || !movingStarted_ || state_ == map_state_starting || over_) return;
    if (checkIsNeedDown()) {
        bubbleDown();
        return;
    }
    setPositionY(getPositionY() - fallStep_);

    bool danger = false;
    for (Node* child : getChildren()) {
        if (child->getLocalZOrder() != WATCHED_ORDER) continue;
        const float bottom = convertNodeToParentSpace(child->getPosition()).y - BUBBLE_BOTTOM;
        if (bottom < dangerLineY_ + OVER_MARGIN) {
            over_ = true;
            movingStarted_ = false;
            break;
        }
        if (bottom < dangerLineY_ + DANGER_ZONE + OVER_MARGIN) danger = true;
    }
    if (over_) return;
    if (danger == dangerShown_) return;
    dangerShown_ = danger;
    if (dangerLine_) dangerLine_->getAnimation()->play(danger ? "weixian" : "anquan_2", -1, 1);
}
