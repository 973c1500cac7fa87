#pragma once

#include <array>
#include <functional>
#include <memory>

#include "ui/LayoutDialog.h"

namespace engine {
class Armature;
class Label;
} // namespace engine
struct PetData;
class TutorialTipLayer;

/// The pet page: the five pets one page each, animated, with their cards and levels; unlocking and upgrading
/// through PetQueryDialog, putting a pet into play, and hunts started, counted down, finished at once for cards
/// (or diamonds for the missing ones) and collected here with their reward. Opened with create() then show(false).
class PetDialog : public LayoutDialog {
public:
    /// The hunt button's states.
    enum HuntState { hunt_unknown = -1, hunt_idle = 0, hunt_running = 1, hunt_over = 2 };
    /// Draws a number in [0, n).
    using Random = std::function<int(int)>;

    static PetDialog* create();
    ~PetDialog() override;

    /// Shows a pet's page (nothing for the page shown); the previous and next pages, at the ends none.
    void switchToPet(int index);
    void switchToPrevPet();
    void switchToNextPet();
    /// The current pet's hunt time, frame and hunt button from its hunt status.
    void refreshPetHuntingStatus();
    /// The current pet's figure, card, name, in-play marker and buttons.
    void refreshPetStuff();
    /// The current pet's level text, alone shown.
    void showLevelFont();
    /// Every button of the page takes touches, or none does.
    void setAllButtonsTouchable(bool touchable);
    /// Asks to unlock or upgrade the current pet.
    void handleUpgradeClicked();
    /// Collects the current pet's finished hunt: its reward granted and saved, then shown.
    void handleGainHuntClicked();
    /// The buttons' work: the hunt button, the unlock button, the put-in-play button.
    void onHuntButton();
    void onUnlockButton();
    void onPutInPlay();

    /// Replaces the source of the reward draws (tests).
    void setRandom(Random random) { random_ = std::move(random); }
    int getCurrentPet() const { return current_; }
    int getHuntButtonState() const { return huntState_; }
    engine::Armature* getPetFigure() const { return figure_; }
    engine::Label* getHuntTimeLabel() const { return huntTime_; }
    TutorialTipLayer* getUnlockTip() const { return unlockTip_; }
    TutorialTipLayer* getUpgradeTip() const { return upgradeTip_; }
    TutorialTipLayer* getHuntTip() const { return huntTip_; }
    /// Whether the upgrade or reward animation plays (the buttons ignore touches meanwhile).
    bool isPlayingEffect() const { return effect_ != nullptr; }

protected:
    PetDialog() : LayoutDialog("ui/pet.json") {}
    bool init() override;
    void onOpeningEnded() override;
    friend class LayoutDialog;

private:
    PetData* currentPetData() const;
    /// Shown and not dismissed yet (a dismissal without animation keeps the shown state).
    bool isOpen() const;
    bool upgradable() const;
    void setHuntButtonPictures(int state);
    void finishHuntNow(int petIndex);
    void collectNextFrame();
    void openDiamondShop(int offer);
    void playEffect(const std::string& movement, engine::Node* parent, const engine::Vec2& at,
                    std::function<void()> done);
    void onQuerySucceeded(bool wasUnlocked, bool tutorial);
    TutorialTipLayer* tipOn(engine::ui::Widget* button, const std::string& text, float textHeight);
    void detachFromPets();

    int current_ = -1;
    int huntState_ = hunt_unknown;
    bool closed_ = false;
    Random random_;
    std::shared_ptr<PetDialog*> alive_ = std::make_shared<PetDialog*>(this);
    engine::Armature* figure_ = nullptr;
    engine::Armature* effect_ = nullptr;
    engine::Label* huntTime_ = nullptr;
    std::array<engine::ui::Text*, 5> levelTexts_{};
    std::array<engine::ui::ImageView*, 5> dots_{};
    TutorialTipLayer* unlockTip_ = nullptr;
    TutorialTipLayer* upgradeTip_ = nullptr;
    TutorialTipLayer* huntTip_ = nullptr;

    engine::ui::Button* close_ = nullptr;
    engine::ui::Button* prev_ = nullptr;
    engine::ui::Button* next_ = nullptr;
    engine::ui::Button* hunt_ = nullptr;
    engine::ui::ImageView* huntCaption_ = nullptr;
    engine::ui::Text* huntCaptionText_ = nullptr;
    engine::ui::Text* huntLabel_ = nullptr;
    engine::ui::ImageView* card_ = nullptr;
    engine::ui::Text* cardCount_ = nullptr;
    engine::ui::Text* levelDesc_ = nullptr;
    engine::ui::Button* upgrade_ = nullptr;
    engine::ui::Widget* upgradeBack_ = nullptr;
    engine::ui::ImageView* petImage_ = nullptr;
    engine::ui::ImageView* petName_ = nullptr;
    engine::ui::Text* petNameText_ = nullptr;
    engine::ui::Widget* inPlay_ = nullptr;
    engine::ui::Button* unlock_ = nullptr;
    engine::ui::Button* putInPlay_ = nullptr;
};
