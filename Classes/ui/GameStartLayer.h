#pragma once

#include "engine/ui/ui.h"
#include "ui/LayoutDialog.h"

class Charactar;
class DiamondTopBar;
struct StageData;

/// The stage start dialog: the stage's number and goal, the three characters in a page view with what the shown
/// one does at its level and the next, unlocking and upgrading it, and the start of the level. The power and
/// diamond bar sits above it.
class GameStartLayer : public LayoutDialog {
public:
    /// A start dialog for a stage of the campaign; open it with show(stage).
    static GameStartLayer* create(StageData& stage);
    ~GameStartLayer() override;

    /// Opens the dialog (without the scale animation) and fills it for the stage.
    void show(StageData& stage);
    /// Starts the level with the shown character; a locked one asks to be unlocked, no power opens the power
    /// shop, and neither starts anything.
    void startGame();
    /// Page view events: the shown character's captions, texts, sound and animation.
    void onPageViewCallback(engine::Ref* sender, engine::ui::PageView::EventType event);
    /// The one-time upgrade hint of a few stages, pointing at a position.
    void showJiFeiPage(const engine::Vec2& position, float radius, int pageOffset);
    /// Asks whether to unlock the shown character.
    void showCharaterUnlockdlg();
    /// Unlocks or upgrades the shown character, as the upgrade button does.
    void onBtnUpgrade();

    /// The stage number the player sees, 1 on.
    static int stageNumber(const StageData& stage);
    /// The character page a stage opens on, given the last one used.
    static int initialPage(int stageNumber, int lastUsed);

    const StageData& getStage() const { return *stage_; }
    engine::ui::PageView* getPageView() const { return pageView_; }
    DiamondTopBar* getTopBar() const { return topBar_; }
    engine::ui::Button* getUpgradeButton() const { return upgrade_; }
    engine::Node* getUnlockPrompt() const { return unlockShade_; }
    engine::Node* getExclamationMark() const { return exclamation_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }

    void onEnter() override;

protected:
    explicit GameStartLayer(StageData& stage) : LayoutDialog("ui/5-1.json"), stage_(&stage) {}
    bool init() override;
    /// The layout, shrunk where the screen is too short for it below the top bar.
    engine::Node* dialogContentNode() override;

private:
    Charactar* shownCharactar() const;
    void addPages();
    void refreshTexts(Charactar* charactar);
    void setUpgradeCaption(bool unlock);
    void showContentAgainWhenClosed(DialogLayer* shop);

    StageData* stage_;
    engine::ui::PageView* pageView_ = nullptr;
    engine::ui::Button* upgrade_ = nullptr;
    engine::ui::ImageView* caption_ = nullptr;
    engine::ui::Text* upgradeCaption_ = nullptr;
    engine::ui::Widget* previous_ = nullptr;
    engine::ui::Widget* next_ = nullptr;
    engine::ui::Text* goal_ = nullptr;
    engine::ui::Text* current_[2] = {};
    engine::ui::Text* coming_[2] = {};
    engine::ui::Text* maxNote_ = nullptr;
    engine::ui::Text* comingHeading_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Node* exclamation_ = nullptr;
    engine::Node* unlockShade_ = nullptr;
    DiamondTopBar* topBar_ = nullptr;
    bool firstPageChangeDone_ = false;
    bool upgradeHintDone_ = false;
};
