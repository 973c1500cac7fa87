#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

/// A spotlight over the screen: everything is dimmed except a round hole around one control, a tapping finger
/// points at it, and an optional speech bubble explains the step. Touches pass only inside the hole (as a tap at
/// its centre); everything else is swallowed. Creating a tip sets the two back-key flags; destroying it clears
/// both.
class TutorialTipLayer : public engine::Layer {
public:
    /// A callback taking nothing.
    using Callback = std::function<void()>;

    /// A tip around `position` (in the coordinates of the node it is added to; owners add it full-screen) of a
    /// radius; `text` empty for no bubble, `textHeight` the bubble's height or -1 for the middle; `turningHint`
    /// adds the turning guide; `unused` has no effect; `onTap` runs when a touch lands in the hole.
    static TutorialTipLayer* create(const engine::Vec2& position, int radius, const std::string& text,
                                    float textHeight, bool turningHint, int unused, Callback onTap,
                                    bool blockBackKey, bool blockMapBackKey);
    ~TutorialTipLayer() override;

    /// Remembers a widget that belongs to the tip (a page its owner made); it is hidden when the tip is cleaned up.
    void getWiget(engine::Node* widget);
    /// Runs the clean-up callback, hides the companion widget and removes the tip.
    void getCleanUIInterface();
    /// Cleans up an owner's tip, if any, and forgets it.
    static void remove(TutorialTipLayer*& tip);
    /// A callback run by getCleanUIInterface.
    void setCleanUpCallback(Callback callback) { cleanUp_ = std::move(callback); }

    /// The hole's centre and radius.
    const engine::Vec2& getHolePosition() const { return position_; }
    int getHoleRadius() const { return radius_; }
    /// The speech bubble, or none without a text.
    engine::Sprite* getBubble() const { return bubble_; }
    /// The finger.
    engine::Sprite* getFinger() const { return finger_; }

    /// The finger's frame animation, the speech bubble and the turning guide: loads what is not loaded yet.
    static void loadContent();

private:
    TutorialTipLayer() = default;
    bool init(const engine::Vec2& position, int radius, const std::string& text, float textHeight, bool turningHint,
              Callback onTap, bool blockBackKey, bool blockMapBackKey);
    void addTurningHint();
    void addDimming(bool pulse);
    void addBubble(const std::string& text, float textHeight);
    void addFinger(bool turningHint);
    bool onTouchBegan(engine::Touch* touch);

    engine::Vec2 position_;
    int radius_ = 0;
    Callback onTap_;
    Callback cleanUp_;
    engine::RefPtr<engine::Node> companion_;
    bool companionShown_ = false;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* finger_ = nullptr;
};
