#pragma once

#include <functional>

#include "engine/scene/scene.h"

/// The bar over the stage start dialog: power with the time to its next unit (or the "full" marker) and the
/// diamond count, each tab a button that opens its shop. It follows the power clock and the stored diamonds.
class DiamondTopBar : public engine::Node {
public:
    using Callback = std::function<void()>;

    /// A bar over the visible area.
    static DiamondTopBar* create();

    /// Shows the current power, its countdown and the diamonds; a changed number bumps once shown before.
    void refreshDmdAndPower();

    void setPowerCallback(Callback callback) { powerCallback_ = std::move(callback); }
    void setDiamondCallback(Callback callback) { diamondCallback_ = std::move(callback); }
    /// Presses a tab as a touch would: its callback, then the click.
    void pressPowerTab();
    void pressDiamondTab();

    engine::Label* getPowerLabel() const { return powerLabel_; }
    engine::Label* getTimerLabel() const { return timerLabel_; }
    engine::Label* getDiamondLabel() const { return diamondLabel_; }
    engine::Node* getFullMarker() const { return fullMarker_; }
    engine::MenuItem* getPowerTab() const { return powerTab_; }
    engine::MenuItem* getDiamondTab() const { return diamondTab_; }

    void onEnter() override;
    void onExit() override;

    bool init() override;

private:
    engine::MenuItem* makeTab(const char* icon, engine::Node*& inner, engine::Sprite*& iconSprite, Callback* callback);
    /// Swells a changed number and lets it settle back to its resting scale.
    static void bump(engine::Label* label, float rest);

    Callback powerCallback_;
    Callback diamondCallback_;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* timerLabel_ = nullptr;
    engine::Node* fullMarker_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    engine::MenuItem* powerTab_ = nullptr;
    engine::MenuItem* diamondTab_ = nullptr;
    // Nothing shown yet.
    static constexpr int kNothingShown = -10086;
    int lastPower_ = kNothingShown;
    int lastDiamonds_ = kNothingShown;
};
