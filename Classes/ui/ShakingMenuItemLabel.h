#pragma once

#include <functional>

#include "engine/actions/actions.h"
#include "engine/scene/scene.h"

/// The idle squash-and-stretch loop of the game's round buttons, tagged SHAKING_ACTION_TAG: 4.5 s a cycle whatever
/// the delay, which only shifts the phase so neighbouring buttons wobble one after another.
engine::Action* createShakingAction(float delay);

/// A menu item showing a node that idles with the squash-and-stretch loop and stops it while pressed.
class ShakingMenuItemLabel : public engine::MenuItemLabel {
public:
    /// The tag of the idle loop.
    static constexpr int SHAKING_ACTION_TAG = 1314;

    /// An item showing `label` that runs `callback` when activated; its loop starts after `delay`.
    static ShakingMenuItemLabel* create(engine::Node* label, const engine::MenuCallback& callback, float delay);
    /// The same without an activate callback; it starts at scale 0 and pops in when the loop first runs.
    static ShakingMenuItemLabel* create(engine::Node* label, float delay, bool unused);

    /// Sets the callback run when the item is pressed.
    void GetObj(std::function<void()> callback) { onSelected_ = std::move(callback); }

    void selected() override;
    void unselected() override;

private:
    bool init(engine::Node* label, const engine::MenuCallback& callback, float delay);

    float delay_ = 0;
    std::function<void()> onSelected_;
};
