#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

class TutorialTipLayer;
struct StageData;

/// The world map: the four illustrated maps stacked in one vertical scroll view with their 20 stage buttons each
/// (locks, stars, the player standing on the stage to play next), the power and diamond bar, the column of
/// buttons into the shops, the first-time hints and, once per server day, the VIP dialog then the lottery wheel.
class MapsLayer : public engine::LayerColor {
public:
    /// A map centred on `stage` (none: the stage to play next); with `autoOpen` and a stage, that stage's start
    /// dialog opens on the next frame. The third flag is not used. The caller shows it on a new scene.
    static MapsLayer* create(StageData* stage, bool autoOpen, bool unused);
    ~MapsLayer() override;
    bool init(StageData* stage, bool autoOpen);

    /// The stage tap rule: a start dialog for an open stage with power left, else the reason why not.
    void onStageClicked(StageData* stage);
    /// The back key: the settings dialog in its map mode.
    void goBack();
    /// The first-stage hint, once per installation.
    void firstZhiYin();
    /// The poll, every 0.2 s: buttons react from the first one on; the daily VIP opening.
    void myUpdate(float dt);
    /// Opens the pet dialog.
    void onPetButtonClick(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    /// The target height the view centres on when entered.
    float getTargetHeight() const { return targetHeight_; }
    /// The pet button, or none before stage 3 is open.
    engine::MenuItem* getPetButton() const { return petButton_; }
    /// The side button column's menu.
    engine::Menu* getSideMenu() const { return sideMenu_; }
    /// The side button showing a picture, or none.
    engine::MenuItem* getSideButton(const std::string& picture) const;
    TutorialTipLayer* getFirstStageTip() const { return firstStageTip_; }

private:
    void addMap(int mission, float& height, StageData* centred);
    void addStageButton(engine::ui::Widget* panel, engine::Menu* menu, engine::ui::Button* button, int mission,
                        int index, StageData* centred);
    void addSideButtons();
    void addTopBar();
    engine::MenuItem* addSideButton(const std::string& picture, const engine::Vec2& position,
                                    std::function<void()> action, bool always = false);
    void runPetPrompts(StageData* stage, bool autoOpen);
    void openDailyDialogs();

    engine::ui::ScrollView* scrollView_ = nullptr;
    float targetHeight_ = 0;
    engine::Vec2 firstStagePosition_;
    engine::Node* firstStagePanel_ = nullptr;
    engine::MenuItem* petButton_ = nullptr;
    engine::Node* checkInIcon_ = nullptr;
    engine::Menu* sideMenu_ = nullptr;
    TutorialTipLayer* firstStageTip_ = nullptr;
    TutorialTipLayer* petTip_ = nullptr;
    StageData* centredStage_ = nullptr;
    bool entered_ = false;
};
