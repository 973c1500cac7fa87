#pragma once

#include <functional>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/scene.h"

/// The base of every pop-up: a full-screen layer holding one content node that opens and closes with a scale
/// animation, swallows every touch while open, runs its shown and dismissed callbacks once each, and reacts to
/// the back key. Open one with create(...) then show(true); DialogManager places it over the running scene.
class DialogLayer : public engine::Layer {
public:
    /// Where a dialog is in its life; it only ever moves forward.
    enum State { state_idle = 0, state_opening = 1, state_shown = 2, state_closing = 3 };

    /// A callback taking nothing.
    using Callback = std::function<void()>;

    /// Opens the dialog (only from the idle state), scaling its content up when animated.
    virtual void show(bool animated);
    /// Closes the dialog (not when idle or already closing), scaling its content down when animated.
    virtual void dismiss(bool animated);
    /// The visible content; called once by init.
    virtual engine::Node* dialogContentNode() = 0;
    /// The node whose world box counts as inside the dialog for touches; the content node unless overridden.
    virtual engine::Node* dialogBoundingNode();
    /// The back key in the shown state: closes the dialog unless overridden.
    virtual void backKeyPressed();

    /// Adds a callback run once when the dialog reaches the shown state.
    void onShown(Callback callback);
    /// Adds a callback run once when the dialog is dismissed.
    void onDimissed(Callback callback);
    /// Whether a touch outside the bounding node dismisses the dialog, and whether with the closing animation.
    void setDismissOnClickOutbounds(bool enable, bool animated);
    /// In the shown state only: hides the content (the dialog stays open and keeps swallowing touches) or shows it.
    void hide(bool hidden);

    /// Called by DialogManager when the running scene changed; true when the dialog removed itself.
    bool handleSceneChanged(engine::Scene* scene);
    /// The scene the dialog sits in (set by DialogManager).
    void setDialogScene(engine::Scene* scene) { scene_ = scene; }
    engine::Scene* getDialogScene() const { return scene_; }

    int getState() const { return state_; }
    engine::Node* getContentNode() const { return content_; }

    /// Kept while the dialog is open, so a screen switch carries it over with its animations and listeners intact.
    void cleanup() override;

protected:
    /// Use create() of a concrete dialog.
    DialogLayer() = default;
    /// The base set-up every concrete dialog's init calls first: listeners, then the content and bounding nodes.
    bool init() override;

private:
    void onKeyReleased(engine::KeyCode code);
    bool onTouchBegan(engine::Touch* touch);
    engine::Sequence* scaleUp();
    void enterShown();
    static void runAndClear(std::vector<Callback>& callbacks);

    std::vector<Callback> shownCallbacks_;
    std::vector<Callback> dismissedCallbacks_;
    engine::Node* content_ = nullptr;
    engine::Node* boundingNode_ = nullptr;
    float contentScale_ = 1;
    bool dismissAnimated_ = true;
    bool dismissOnClickOutbounds_ = true;
    int state_ = state_idle;
    engine::Scene* scene_ = nullptr;
};
