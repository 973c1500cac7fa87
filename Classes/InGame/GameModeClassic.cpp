#include "InGame/GameModeClassic.h"

using namespace engine;

namespace {
constexpr int CLASSIC_LINE_WIDTH = 11;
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
