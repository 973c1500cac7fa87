/*
 * Turns elapsed time into a frame position, samples each bone's pose there and hands the poses to
 * the armature, which then recomputes its transforms. Starting a movement poses the bones at once
 * but only queues its event; update advances the frame, queues loop and end events, and delivers
 * the queue last, when the pose is already up to date. A generation number ties queued events to
 * the play that made them, so a later play or stop voids them.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// More loop events than this in one step would only flood the listener (a step of many seconds).
constexpr int MAX_LOOP_EVENTS_PER_STEP = 8;
} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) { return createWithInit<ArmatureAnimation>(armature); }

bool ArmatureAnimation::init(Armature* armature)
{
    if (!armature || !armature->getArmatureData()) return false;
    armature_ = armature;
    // Sharing the data keeps the movement pointer valid even after the manager has dropped the
    // file, since that pointer refers into it.
    data_ = armature->getArmatureData();
    cursors_.assign(data_->bones.size(), 0);
    return true;
}

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop)
{
    const MovementData* m = data_ ? data_->findMovement(movement) : nullptr;
    if (!m) {
        log("ArmatureAnimation: %s has no movement %s", data_ ? data_->name.c_str() : "?", movement.c_str());
        return;
    }
    ++generation_;
    movement_ = m;
    movementName_ = movement;
    frame_ = 0;
    loop_ = loop < 0 ? m->loop : loop > 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    blendFrames_ = static_cast<float>(durationTo < 0 ? m->durationTo : durationTo);
    blendElapsed_ = 0;
    blendFrom_.clear();
    // The old poses must be captured before applyPose below overwrites them.
    if (blendFrames_ > 0 && armature_)
        for (Bone* bone : armature_->getBones()) blendFrom_.push_back(bone->getPose());
    std::fill(cursors_.begin(), cursors_.end(), 0);
    pending_.push_back({MovementEventType::START, movementName_, generation_});
    applyPose();
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    if (!data_ || index < 0 || index >= static_cast<int>(data_->movements.size())) {
        log("ArmatureAnimation: no movement of index %d", index);
        return;
    }
    play(data_->movements[static_cast<size_t>(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop()
{
    ++generation_;
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::gotoAndPlay(int frame)
{
    if (!movement_) return;
    frame_ = static_cast<float>(std::clamp(frame, 0, movement_->duration));
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // A jump cuts off any blend, so the frame's own pose shows at once.
    blendFrames_ = 0;
    applyPose();
}

void ArmatureAnimation::gotoAndPause(int frame)
{
    gotoAndPlay(frame);
    paused_ = true;
}

int ArmatureAnimation::getMovementCount() const { return data_ ? static_cast<int>(data_->movements.size()) : 0; }

bool ArmatureAnimation::hasMovement(const std::string& movement) const
{
    return data_ && data_->findMovement(movement) != nullptr;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const
{
    std::vector<std::string> names;
    if (data_)
        for (const MovementData& m : data_->movements) names.push_back(m.name);
    return names;
}

void ArmatureAnimation::update(float dt)
{
    if (playing_ && !paused_ && movement_) {
        // Half a second at 24 frames per second and speed scale 2 advances 24 frames. A zero or
        // negative scale gives no positive step, so the movement stands still.
        float step = dt * data_->frameRate * speedScale_;
        if (step > 0) {
            frame_ += step;
            // Steps of 1/24 s at 24 frames per second must land on whole frames, not a hair before them.
            float whole = std::round(frame_);
            if (std::fabs(frame_ - whole) < 1e-3f) frame_ = whole;
            blendElapsed_ += step;
            float duration = static_cast<float>(movement_->duration);
            if (loop_) {
                int rounds = 0;
                // With a duration of 10, frame 23 wraps to 3 and queues two events. Rounds past
                // the event limit are still subtracted, only not reported.
                while (frame_ >= duration) {
                    frame_ -= duration;
                    if (rounds++ < MAX_LOOP_EVENTS_PER_STEP)
                        pending_.push_back({MovementEventType::LOOP_COMPLETE, movementName_, generation_});
                }
            } else if (frame_ >= duration) {
                // Resting exactly on the last frame lets applyPose below show the final pose
                // before the listener hears of the end.
                frame_ = duration;
                playing_ = false;
                complete_ = true;
                pending_.push_back({MovementEventType::COMPLETE, movementName_, generation_});
            }
            applyPose();
        }
    }
    // Delivery lies outside the playing check, so a start event still goes out when the movement
    // was paused right after play.
    if (pending_.empty()) return;
    std::vector<PendingEvent> events;
    // A listener may call play, which queues a new event. Swapping the queue out keeps this loop's
    // vector unchanged and leaves that event for the next update.
    events.swap(pending_);
    for (const PendingEvent& e : events) {
        // A listener that plays or stops starts a new generation: what is left of this batch is void.
        if (e.generation != generation_ || !listener_ || !armature_) continue;
        // The copy keeps the function alive while it runs, even if it replaces the listener.
        MovementEventCallback callback = listener_;
        callback(armature_, e.type, e.movement);
    }
}

void ArmatureAnimation::applyPose()
{
    if (!armature_ || !movement_) return;
    const std::vector<Bone*>& bones = armature_->getBones();
    bool blending = blendFrames_ > 0 && blendElapsed_ < blendFrames_ && blendFrom_.size() == bones.size();
    // Two frames into a blend of five, the weight is 0.4: the bones stand 40 percent of the way
    // from the captured pose to the sampled one.
    float weight = blending ? blendElapsed_ / blendFrames_ : 1;
    for (size_t i = 0; i < bones.size(); ++i) {
        BonePose target = data_->samplePose(*movement_, static_cast<int>(i), frame_, cursors_[i]);
        if (blending) {
            BonePose mixed = blendPoses(blendFrom_[i], target, weight);
            // blendPoses would keep the old display and order until the blend ends; the new
            // movement's take effect at once instead.
            mixed.display = target.display;
            mixed.z = target.z;
            target = mixed;
        }
        bones[i]->setAnimatedPose(target);
    }
    armature_->updateBoneTransforms();
}

} // namespace engine
