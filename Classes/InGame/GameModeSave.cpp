#include "InGame/GameModeSave.h"

using namespace engine;

namespace {
constexpr int SAVE_LINE_WIDTH = 11;
} // namespace

GameModeSave* GameModeSave::create(const Vec2& launchPoint, const Rect& fieldRect)
{
    return createWithInit<GameModeSave>(launchPoint, fieldRect);
}

bool GameModeSave::init(const Vec2& launchPoint, const Rect& fieldRect)
{
    if (!GameBase::init(launchPoint, fieldRect)) return false;
    lineWidth_ = SAVE_LINE_WIDTH;
    return true;
}

void GameModeSave::setLevelData(const LevelData& level)
{
    GameBase::setLevelData(level);
    taskTarget_ = static_cast<int>(level.groups.size());
    taskDone_ = 0;
}

void GameModeSave::changeState(map_state newState)
{
    // Without this the level could never finish: no animal is ever freed to check the task.
    if (newState == map_state_ready && taskTarget_ == 0) {
        onTaskComplete();
        return;
    }
    GameBase::changeState(newState);
}
