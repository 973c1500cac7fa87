#pragma once

#include <functional>
#include <memory>

#include "engine/base/base.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

/// Runs the scenes: one running scene at a time, stepped at a fixed frame interval.
class Director {
public:
    /// The process-wide director.
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    /// Installs the drawing surface (the director owns it).
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return view_.get(); }
    /// The design size.
    Size getWinSize() const;
    /// The visible part of the design area.
    Size getVisibleSize() const;
    /// Its bottom left.
    Vec2 getVisibleOrigin() const;
    /// The artwork's pixels per design point.
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    /// Seconds per frame (1/24 in the game).
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    /// The frame statistics overlay; the game keeps it off.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    /// Where frames are drawn; none draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    /// Runs the first scene.
    void runWithScene(Scene* scene);
    /// Replaces the running scene after this frame's updates; the old one and everything on it is released.
    void replaceScene(Scene* scene);
    /// The scene being shown, or none.
    Scene* getRunningScene() const { return runningScene_; }
    /// Whether a replacement waits for the end of this frame's updates.
    bool isSceneReplacementPending() const { return nextScene_ != nullptr; }

    /// One frame: updates, scene replacement, drawing, then the autorelease pool drains.
    void step(float dt);
    /// One frame of the animation interval.
    void step() { step(static_cast<float>(interval_)); }
    /// The frames stepped so far.
    unsigned getTotalFrames() const { return frames_; }

    /// Asks the main loop to stop.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    /// Drops the running scene and every timer, action and listener (the engine's own update stays); for tests and shutdown.
    void reset();

private:
    Director();
    void switchToNextScene();
    void scheduleActionManager();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<View> view_;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    float contentScale_ = 1;
    double interval_ = 1.0 / 24;
    bool displayStats_ = false;
    unsigned frames_ = 0;
    bool ending_ = false;
};

} // namespace engine
