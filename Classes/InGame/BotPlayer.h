#pragma once

#include <functional>

#include "InGame/Bot.h"
#include "engine/base/base.h"

class BottomBar;
class GameView;

/// Plays a level through its game view as a finger would: whenever the launcher and the field are ready it asks
/// the bot for a move and carries it out with touches sent through the engine's event dispatcher (so they reach
/// the view's own touch handling) and with the bottom bar's buttons. Used by the whole-level tool, the stage
/// checker and the scene's autoplay.
class BotPlayer {
public:
    /// A shot as it was fired: its number from 1, the direction the touch aimed along and the bubble as it was
    /// loaded (kind and colour; a critical bubble is a normal one of colour 10 or 11).
    using ShotCallback = std::function<void(int shot, const engine::Vec2& direction, int kind, int colour)>;

    BotPlayer(GameView* view, Bot::Style style);

    /// Acts once if the game is ready for a move; call after each frame. True when it fired.
    bool step();
    /// Steps the director a frame at a time (afterFrame, which may be empty, runs after each) and acts, until the
    /// view has reported its end or frameLimit frames have passed; the frames stepped.
    long playToEnd(long frameLimit, const std::function<void()>& afterFrame);
    /// The in-game scene's bottom bar, when the view has one: its pet skill tutorial lets only the skill button
    /// through, so the bot follows it there.
    void setBottomBar(BottomBar* bar) { bar_ = bar; }
    /// Sees every shot fired.
    void setShotCallback(ShotCallback cb) { shotFired_ = std::move(cb); }
    int getShotsFired() const { return shots_; }
    /// The touch point, in world coordinates, that aims along a direction from the launcher.
    engine::Vec2 touchPointFor(const engine::Vec2& direction) const;

    /// A finger's tap at a world point, through the engine's event dispatcher.
    static void tap(const engine::Vec2& world);
    /// Takes the upgrade dialog's free tutorial step and closes it, or its taught overlay; true while one is up.
    bool answerUpgradeDialog();

private:
    /// In a wheel level's cutting bonus: dismisses its overlay, or slashes across the ball every few frames.
    /// True when it touched.
    bool slash();
    /// Taps a world point; true (and the shot told) when the launcher fired along direction.
    bool tapToFire(const engine::Vec2& world, const engine::Vec2& direction);
    Bot::Means means() const;

    GameView* view_;
    BottomBar* bar_ = nullptr;
    Bot bot_;
    int shots_ = 0;
    /// Frames stepped in the cutting bonus.
    int cutFrames_ = 0;
    static constexpr int SLASH_EVERY = 8;
    // A field that refuses fireballs (no path) is not offered one again.
    bool fireballRefused_ = false;
    ShotCallback shotFired_;
};
