#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/LayoutAnimationData.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ActionObjectPlayer;

/// A named animation of a layout file bound to the widgets of one loaded tree. It runs as an action on the tree's
/// root, so it waits while the tree is off the running scene and stops when the tree is cleaned up.
class ActionObject : public Ref {
public:
    /// The animation of the data over the tree under `root`; tracks whose widget is missing are left out.
    static ActionObject* create(const LayoutAnimationData& data, Widget* root);
    /// Use create().
    ActionObject() = default;
    ~ActionObject() override;
    bool init(const LayoutAnimationData& data, Widget* root);

    const std::string& getName() const { return data_.name; }
    /// Seconds per frame.
    void setUnitTime(float seconds);
    float getUnitTime() const { return data_.unitTime; }
    /// Whether it starts over at its end (it then never ends and never calls its end callback).
    void setLoop(bool loop) { data_.loop = loop; }
    bool getLoop() const { return data_.loop; }
    /// Its length in seconds.
    float getTotalTime() const { return static_cast<float>(data_.lastFrame) * data_.unitTime; }
    /// Seconds since it started.
    float getCurrentTime() const { return time_; }

    /// Starts from the first frame (a running play is dropped without its callback).
    void play();
    /// Starts from the first frame; `onEnd` runs once when a non-looping play reaches its last frame.
    void play(std::function<void()> onEnd);
    /// Holds it where it stands.
    void pause();
    /// Lets a held play go on.
    void resume();
    /// Ends the play where it stands, without the end callback.
    void stop();
    /// Whether a play is under way (held or not).
    bool isPlaying() const { return playing_; }

private:
    friend class ActionObjectPlayer;
    void step(float dt);
    void applyAt(float frame);
    void detachPlayer();

    LayoutAnimationData data_;
    RefPtr<Widget> root_;
    std::vector<RefPtr<Widget>> widgets_;
    ActionObjectPlayer* player_ = nullptr;
    std::function<void()> onEnd_;
    float time_ = 0;
    bool playing_ = false, paused_ = false;
};

} // namespace engine::ui
