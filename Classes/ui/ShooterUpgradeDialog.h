#pragma once

#include <functional>

#include "InGame/GameBase.h"
#include "ui/LayoutDialog.h"

class TutorialTipLayer;

/// Raises the launcher level ("KEY1013") and the aim-line level ("KEY1023"), 0 … 6 stored and shown 1 … 7: one
/// step for 50 diamonds or straight to the top. The very first launcher step, and on the third stage the very
/// first aim-line step, are free and taught with tips. Opened by the launcher in play with the global stage as
/// mode, by the strengthening hub with mode -1.
class ShooterUpgradeDialog : public LayoutDialog {
public:
    using LevelCallback = std::function<void(bool)>;

    /// Diamonds one step costs.
    static constexpr int STEP_PRICE = 50;
    /// The top stored level.
    static constexpr int TOP_LEVEL = 6;

    /// The dialog for a mode (0 and 2 teach the free steps); launcherCallback hears every launcher change,
    /// dismissHook runs after closing in mode 0.
    static ShooterUpgradeDialog* create(LevelCallback launcherCallback, int mode, std::function<void()> dismissHook);
    ~ShooterUpgradeDialog() override;

    /// Called with true after every aim-line change.
    void FaSheLineCallBack(LevelCallback callback) { aimLineCallback_ = std::move(callback); }
    /// The field the launcher paused; its falling restarts when the dialog goes away.
    void setField(GameBase* field) { field_ = field; }

    /// The shown levels, 1 … 7, read now.
    static int getShooterLevel();
    static int getLineLevel();

    /// Fill the launcher's and the aim line's halves from the stored levels.
    void setShooterText(bool unused);
    void setLineText();

    /// The buttons' work: one launcher step, the launcher to the top, one aim-line step, the aim line to the top.
    void upgradeShooter();
    void shooterToTop();
    void upgradeLine();
    void lineToTop();

    /// The overlay taught after the first free launcher step, on the running scene; it closes by itself on a touch.
    engine::Node* layerTouch();

    /// The name of the taught overlay's layer on the running scene.
    static constexpr const char* OVERLAY_NAME = "ShooterUpgradeOverlay";
    /// Whether a tutorial's free step waits for its tip (the opening animation is still running).
    bool isWaitingForTip() const;

    int getMode() const { return mode_; }
    TutorialTipLayer* getShooterTip() const { return shooterTip_; }
    TutorialTipLayer* getLineTip() const { return lineTip_; }

protected:
    ShooterUpgradeDialog(LevelCallback launcherCallback, int mode, std::function<void()> dismissHook);
    bool init() override;
    void onOpeningEnded() override;

private:
    static engine::ui::ImageView* buttonText(engine::ui::Widget* button);
    void decreseDimod();
    bool takeStepPrice(int logKind);
    void openDiamondShop();
    void flyAndEffect(bool unused);
    void flySccuessFont();
    TutorialTipLayer* tipOn(engine::ui::Widget* button);
    void onClosed();

    LevelCallback launcherCallback_;
    LevelCallback aimLineCallback_;
    std::function<void()> dismissHook_;
    engine::RefPtr<GameBase> field_;
    int mode_ = -1;
    int openingShooterLevel_ = 0;
    int openingLineLevel_ = 0;
    engine::ui::Button* shooterButton_ = nullptr;
    engine::ui::Button* lineButton_ = nullptr;
    TutorialTipLayer* shooterTip_ = nullptr;
    TutorialTipLayer* lineTip_ = nullptr;
};
