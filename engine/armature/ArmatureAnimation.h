#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

/// What a movement reports: it started, it ended (played once), or it finished one round (looping).
enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

/// Plays an armature's movements: one at a time, advanced by the armature's update, reporting movement events.
class ArmatureAnimation : public Ref {
public:
    /// Called with the armature, the event and the movement's name.
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    /// The animation of an armature (made by the armature itself).
    static ArmatureAnimation* create(Armature* armature);
    /// Use create().
    ArmatureAnimation() = default;
    /// Binds to the armature; false without one.
    bool init(Armature* armature);

    /// Starts a movement from its first frame. `durationTo`: frames to blend in from the current pose (-1: the
    /// file's); `loop`: -1 the file's setting, 0 once, 1 for ever. An unknown name logs and changes nothing.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    /// Starts the movement of an index in file order.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    /// Ends the movement where it stands, without an event; the pose stays.
    void stop();
    /// Holds the movement where it stands.
    void pause();
    /// Lets a held movement go on.
    void resume();
    /// Jumps to a frame of the current movement and plays on from there.
    void gotoAndPlay(int frame);
    /// Jumps to a frame of the current movement and holds there.
    void gotoAndPause(int frame);

    /// Whether a movement is running (started, not stopped, not complete); true while paused too.
    bool isPlaying() const { return playing_; }
    /// Whether the movement is held.
    bool isPause() const { return paused_; }
    /// Whether a once-only movement has reached its end.
    bool isComplete() const { return complete_; }
    /// The name of the current (or last) movement; empty before the first play.
    const std::string& getCurrentMovementID() const { return movementName_; }
    /// The current frame of the movement.
    int getCurrentFrameIndex() const { return static_cast<int>(frame_); }
    /// The current movement's length in frames; 0 before the first play.
    int getRawDuration() const { return movement_ ? movement_->duration : 0; }
    /// How many movements the armature has.
    int getMovementCount() const;
    /// Whether the armature has a movement of that name.
    bool hasMovement(const std::string& movement) const;
    /// The movement names in file order.
    std::vector<std::string> getMovementNames() const;

    /// Speed factor: 2 plays twice as fast.
    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }

    /// The movement event listener; empty for none.
    void setMovementEventCallFunc(MovementEventCallback callback) { listener_ = std::move(callback); }

    /// Advances by dt seconds, poses the bones and reports the events of this step (the armature calls it).
    void update(float dt);

private:
    friend class Armature;
    struct PendingEvent {
        MovementEventType type;
        std::string movement;
        unsigned generation;
    };
    void applyPose();

    Armature* armature_ = nullptr;
    std::shared_ptr<const ArmatureData> data_;
    const MovementData* movement_ = nullptr;
    std::string movementName_;
    float frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    float speedScale_ = 1;
    // Blending in from the pose at the start of a movement.
    std::vector<BonePose> blendFrom_;
    float blendFrames_ = 0, blendElapsed_ = 0;
    std::vector<size_t> cursors_;
    // Each play or stop starts a new generation; events of an older one are dropped, never delivered late.
    unsigned generation_ = 0;
    std::vector<PendingEvent> pending_;
    MovementEventCallback listener_;
};

} // namespace engine
