/*
 * Spaces dots along a polyline and keeps them moving, with two particle effects placed at its
 * first point. showLine stores the path and colour and draws at once; after that, update advances
 * the phase and has updateLine lay the dots out again from the stored points. Dot sprites form a
 * pool that putDot fills in path order. hideLine keeps the points and the pool, so it is the
 * visibility flag that stops updateLine from drawing.
 */
#include "InGame/AimLine.h"

#include <cmath>

using namespace engine;

namespace {
constexpr Color4F rgba(int r, int g, int b, int a) { return Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
constexpr float DEGREES_PER_RADIAN = 57.29578f;
} // namespace

const char* const AimLine::AIM_DOT_FRAME[5] = {"aim_dot_blue.png", "aim_dot_green.png", "aim_dot_pink.png",
                                               "aim_dot_red.png", "aim_dot_yellow.png"};

const Color4F AimLine::AIM_LITTLE_STAR_PARTICLE_COLOR[6][2] = {
    {rgba(148, 231, 227, 255), rgba(148, 231, 227, 0)}, {rgba(166, 238, 40, 255), rgba(166, 238, 40, 0)},
    {rgba(255, 179, 194, 255), rgba(255, 179, 194, 0)}, {rgba(255, 197, 96, 255), rgba(255, 197, 96, 0)},
    {rgba(255, 252, 168, 255), rgba(255, 252, 168, 0)}, {rgba(255, 255, 255, 255), rgba(255, 255, 255, 0)},
};

const Color4F AimLine::AIM_BIG_STAR_PARTICLE_COLOR[6][2] = {
    {rgba(42, 179, 235, 150), rgba(148, 231, 227, 40)}, {rgba(77, 197, 24, 150), rgba(166, 238, 40, 40)},
    {rgba(231, 43, 171, 150), rgba(255, 222, 207, 40)}, {rgba(255, 82, 20, 150), rgba(255, 195, 95, 40)},
    {rgba(255, 193, 49, 150), rgba(255, 252, 168, 40)}, {rgba(255, 255, 255, 255), rgba(255, 255, 255, 0)},
};

AimLine* AimLine::create() { return createWithInit<AimLine>(); }

bool AimLine::init()
{
    if (!Node::init()) return false;
    colourIndex_ = -1;
    phase_ = 0;
    colourChanged_ = true;
    littleStars_ = ParticleSystem::create("ingame/aim_star01.plist");
    bigStars_ = ParticleSystem::create("ingame/aim_star02.plist");
    for (ParticleSystem* stars : {littleStars_, bigStars_}) {
        if (!stars) continue;
        stars->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addChild(stars);
        stars->stopSystem();
    }
    scheduleUpdate();
    return true;
}

const char* AimLine::dotFrameFor(int colourIndex)
{
    // The sign is tested first because a negative remainder would index before the table. Index 7
    // gives 7 % 5 = 2, the pink dot.
    return colourIndex < 0 ? AIM_DOT_FRAME[3] : AIM_DOT_FRAME[colourIndex % 5];
}

void AimLine::showLine(int colourIndex, const std::vector<Vec2>& points)
{
    if (colourIndex != colourIndex_) {
        colourIndex_ = colourIndex;
        colourChanged_ = true;
        // The star tables have six rows, so an index outside them leaves the stars' colours as
        // they were while the dots still change.
        if (colourIndex >= 0 && colourIndex <= 5) {
            if (littleStars_) {
                littleStars_->setStartColor(AIM_LITTLE_STAR_PARTICLE_COLOR[colourIndex][0]);
                littleStars_->setEndColor(AIM_LITTLE_STAR_PARTICLE_COLOR[colourIndex][1]);
            }
            if (bigStars_) {
                bigStars_->setStartColor(AIM_BIG_STAR_PARTICLE_COLOR[colourIndex][0]);
                bigStars_->setEndColor(AIM_BIG_STAR_PARTICLE_COLOR[colourIndex][1]);
            }
        }
    }
    points_ = points;
    if (points_.empty()) {
        hideLine();
        return;
    }
    // Must come before updateLine, which returns early on an invisible node.
    setVisible(true);
    updateLine();
}

void AimLine::hideLine()
{
    for (ParticleSystem* stars : {littleStars_, bigStars_})
        if (stars && stars->isActive()) stars->stopSystem();
    setVisible(false);
}

void AimLine::update(float dt)
{
    // A long frame can pass several spacings, hence the loop: phase 10 with dt 1 gives 85, which
    // wraps to 35.
    phase_ += dt * FLOW_SPEED;
    while (phase_ > DOT_SPACING) phase_ -= DOT_SPACING;
    updateLine();
}

void AimLine::updateLine()
{
    if (points_.empty() || !isVisible()) return;
    // Runs every frame, so only a stopped effect is reset; otherwise the stars would restart
    // without end.
    for (ParticleSystem* stars : {littleStars_, bigStars_})
        if (stars && !stars->isActive()) stars->resetSystem();
    const char* frame = dotFrameFor(colourIndex_);
    if (colourChanged_) {
        // The dots are re-made with the new colour's picture.
        for (Sprite* dot : dots_) dot->removeFromParent();
        dots_.clear();
        colourChanged_ = false;
    }
    // The distance still to go before the next dot, carried over corners. With phase 20 and a
    // first segment of 110, dots fall at 20 and 70, 40 units remain, and offset becomes 10, so the
    // next dot sits 10 past the corner and the spacing stays 50.
    float offset = phase_;
    size_t k = 0;
    for (size_t j = 0; j + 1 < points_.size(); ++j) {
        Vec2 p = points_[j];
        Vec2 segment = points_[j + 1] - p;
        float length = segment.length();
        Vec2 u = segment.getNormalized();
        if (j == 0) {
            float degrees = -(std::atan2(u.y, u.x) * DEGREES_PER_RADIAN);
            for (ParticleSystem* stars : {littleStars_, bigStars_}) {
                if (!stars) continue;
                stars->setPosition(p);
                stars->setRotation(degrees);
            }
        }
        if (offset > 0) {
            // Too short to hold the next dot: the segment only uses up part of the offset.
            if (length < offset) {
                offset -= length;
                continue;
            }
            p += u * offset;
            length -= offset;
            putDot(k++, p, frame);
            offset = 0;
        }
        while (length >= DOT_SPACING) {
            p += u * DOT_SPACING;
            putDot(k++, p, frame);
            length -= DOT_SPACING;
        }
        if (length > 0) offset = DOT_SPACING - length;
    }
    // Surplus dots are hidden rather than removed, so a longer path can use them again.
    for (size_t i = k; i < dots_.size(); ++i) dots_[i]->setVisible(false);
}

void AimLine::putDot(size_t k, const Vec2& p, const char* frame)
{
    // A pooled dot keeps its picture, and frame matters only for a new one. updateLine counts k up
    // from 0, so a new dot is appended exactly at index k.
    if (k < dots_.size()) {
        dots_[k]->setPosition(p);
        dots_[k]->setVisible(true);
        return;
    }
    Sprite* dot = Sprite::createWithSpriteFrameName(frame);
    dot->setPosition(p);
    addChild(dot);
    dots_.push_back(dot);
}
