/*
 * Plays keyframe tracks on the widgets of a layout tree. play() poses the first frame and runs an
 * ActionObjectPlayer on the root, whose step() calls back into ActionObject::step(), which turns
 * elapsed seconds into a frame for applyAt(). Animation and player point at each other without
 * owning, so whichever ends first must clear both pointers.
 */
#include "engine/ui/ActionObject.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/ui/Helper.h"

namespace engine::ui {

/// The action that carries an animation on its tree's root; it outlives neither its animation nor the root.
class ActionObjectPlayer : public Action {
public:
    explicit ActionObjectPlayer(ActionObject* object) : object_(object) {}
    Action* clone() const override
    {
        // A copy drives no animation and so counts as done at once.
        auto* copy = new ActionObjectPlayer(nullptr);
        copy->autorelease();
        return copy;
    }
    bool isDone() const override { return object_ == nullptr; }
    void step(float dt) override
    {
        if (object_) object_->step(dt);
    }
    void stop() override
    {
        // Stopped from outside (the root was cleaned up, or its actions were stopped): the play ends quietly.
        if (object_) {
            ActionObject* object = object_;
            object_ = nullptr;
            object->player_ = nullptr;
            object->playing_ = false;
            object->onEnd_ = nullptr;
        }
        Action::stop();
    }
    ActionObject* object_;
};

ActionObject* ActionObject::create(const LayoutAnimationData& data, Widget* root)
{
    return createWithInit<ActionObject>(data, root);
}

// The player may still be held elsewhere, so its plain pointer to this object has to be cleared.
ActionObject::~ActionObject() { stop(); }

bool ActionObject::init(const LayoutAnimationData& data, Widget* root)
{
    if (!root) return false;
    root_ = root;
    data_.name = data.name;
    data_.unitTime = data.unitTime;
    data_.loop = data.loop;
    data_.lastFrame = data.lastFrame;
    // Tracks and widgets_ are filled together, so the same index in both belongs to one pair;
    // applyAt() relies on this.
    for (const LayoutTrack& track : data.tracks) {
        Widget* widget = Helper::seekActionWidgetByActionTag(root, track.actionTag);
        if (!widget) continue;
        data_.tracks.push_back(track);
        widgets_.emplace_back(widget);
    }
    return true;
}

void ActionObject::setUnitTime(float seconds)
{
    // Zero and negative values are ignored. Time is kept in seconds, so a change during a play
    // moves the frame: at 1 s, going from 0.1 to 0.05 jumps from frame 10 to 20.
    if (seconds > 0) data_.unitTime = seconds;
}

void ActionObject::play() { play(nullptr); }

void ActionObject::play(std::function<void()> onEnd)
{
    stop();
    time_ = 0;
    playing_ = true;
    paused_ = false;
    onEnd_ = std::move(onEnd);
    // Poses the tree right away instead of waiting for the first step.
    applyAt(0);
    auto* player = new ActionObjectPlayer(this);
    player_ = player;
    root_->runAction(player);
    player->release();
}

void ActionObject::pause() { paused_ = true; }

void ActionObject::resume() { paused_ = false; }

void ActionObject::detachPlayer()
{
    if (!player_) return;
    player_->object_ = nullptr;
    player_ = nullptr;
}

void ActionObject::stop()
{
    if (player_) {
        ActionObjectPlayer* player = player_;
        // Detached first, so that the player's own stop() finds no animation and leaves this
        // object alone.
        detachPlayer();
        root_->stopAction(player);
    }
    playing_ = false;
    onEnd_ = nullptr;
}

void ActionObject::step(float dt)
{
    if (!playing_ || paused_) return;
    time_ += dt;
    float total = getTotalTime();
    if (data_.loop) {
        // Keeps the overshoot: with 24 frames of 1/24 s, 1.25 s becomes 0.25 s, which is frame 6.
        if (total > 0) time_ = std::fmod(time_, total);
        applyAt(total > 0 ? time_ / data_.unitTime : 0);
        return;
    }
    // Steps of 1/24 s add up to a hair below the end: count that as the end.
    if (time_ + 1e-4f < total) {
        applyAt(time_ / data_.unitTime);
        return;
    }
    time_ = total;
    // Lands exactly on the last frame, however far the step went past it.
    applyAt(static_cast<float>(data_.lastFrame));
    playing_ = false;
    // Makes the player report itself done. Calling stop() here would also discard the end
    // callback.
    detachPlayer();
    // Last: the callback may play this animation again, or release it.
    RefPtr<ActionObject> keep(this);
    // Moved out before the call, so a callback that starts a new play does not have its new onEnd
    // overwritten.
    std::function<void()> onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

void ActionObject::applyAt(float frame)
{
    // Shared by all channels; a value is used only when sample() returns true, and otherwise the
    // widget keeps what it has.
    std::array<float, 3> v{};
    for (size_t i = 0; i < data_.tracks.size(); ++i) {
        const auto& channels = data_.tracks[i].channels;
        Widget* w = widgets_[i].get();
        auto get = [&](LayoutChannel c) { return LayoutAnimationData::sample(channels[static_cast<size_t>(c)], frame, v); };
        if (get(LayoutChannel::X)) w->setPositionX(v[0]);
        if (get(LayoutChannel::Y)) w->setPositionY(v[0]);
        if (get(LayoutChannel::SCALE_X)) w->setScaleX(v[0]);
        if (get(LayoutChannel::SCALE_Y)) w->setScaleY(v[0]);
        if (get(LayoutChannel::ROTATION)) w->setRotation(v[0]);
        if (get(LayoutChannel::OPACITY)) w->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v[0], 0.0f, 255.0f))));
        if (get(LayoutChannel::COLOR)) {
            auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 255.0f))); };
            w->setColor(Color3B(byte(v[0]), byte(v[1]), byte(v[2])));
        }
        // Visibility does not blend: it follows the key at or before the frame.
        const auto& visible = channels[static_cast<size_t>(LayoutChannel::VISIBLE)];
        if (!visible.empty()) {
            // Frames before the first key use that key. The last match in the list wins, so keys
            // must be in frame order: with keys at 5 and 10, frame 7 follows 5.
            const LayoutKey* at = &visible.front();
            for (const LayoutKey& k : visible)
                if (static_cast<float>(k.frame) <= frame) at = &k;
            w->setVisible(at->value[0] != 0);
        }
    }
}

} // namespace engine::ui
