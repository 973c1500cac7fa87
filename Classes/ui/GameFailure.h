#pragma once

#include <array>
#include <functional>
#include <utility>

#include "ui/LayoutDialog.h"

struct LevelData;

/// A lost level: give up for the map, or continue for 10 diamonds — taken by itself when the nine-second
/// countdown on the continue button runs out. Too few diamonds open the diamond shop instead.
class GameFailure : public LayoutDialog {
public:
    /// Diamonds a continue costs.
    static constexpr int CONTINUE_PRICE = 10;

    /// A failure dialog for a level lost for the failureCount-th time in this attempt (1 for the first).
    static GameFailure* create(const LevelData& levelData, int failureCount);

    /// What continuing does (the in-game scene resumes the level); empty for nothing.
    void setContinueCallback(std::function<void()> callback) { continue_ = std::move(callback); }
    /// The six numbers the failure report carries.
    void setLog(int a, int b, int c, int d, int e, int f) { log_ = {a, b, c, d, e, f}; }
    /// Opens the dialog without the scale animation and starts the countdown.
    void show();
    /// Continues for diamonds, or opens the diamond shop when they are too few.
    void continuePlay();
    /// One step of the countdown, every second: it shows 9 when the dialog opens, then 8 … 1, and continues
    /// by itself on the ninth.
    void tick(float dt);
    /// Leaves for the map, reporting the loss.
    void giveUp();
    void backKeyPressed() override;

    bool isTicking() const { return ticking_; }
    engine::ui::Text* getCountdownText() const { return countdown_; }
    engine::ui::Text* getMessageText() const { return message_; }

protected:
    GameFailure(const char* file, int failureCount) : LayoutDialog(file), failures_(failureCount) {}
    bool init() override;
    friend class LayoutDialog;

private:
    void stopTicking();
    void showCountdown();
    void stopAnimations();
    void showContentAgainWhenClosed(DialogLayer* shop);

    int failures_;
    float elapsed_ = 0;
    bool ticking_ = false;
    bool leaving_ = false;
    std::function<void()> continue_;
    std::array<int, 6> log_{};
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Text* message_ = nullptr;
};
