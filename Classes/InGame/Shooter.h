#pragma once

#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "InGame/Bubble.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "state/Props.h"
#include "ui/TutorialTipLayer.h"

class AimLine;
class GameBase;
class Scoring;

namespace engine {
class Armature;
}

/// The launcher at the bottom of the game view: holds the current and the next bubble, counts the shots left,
/// deals new colours (with the launcher level's critical bubbles), swaps, loads prop and skill bubbles, draws the
/// aim line and hands each shot to the field. At the end of a level it empties itself or fires its remaining
/// bubbles into the buckets.
class Shooter : public engine::Node {
public:
    /// The launcher's states; each change is logged by its text.
    enum shooter_state {
        shooter_not_init = 0,
        shooter_start = 1,
        shooter_prepare_nextbubble = 2,
        shooter_bubble_prepared = 3,
        shooter_switch_bubble = 4,
        shooter_shoot_bubble = 5,
        shooter_cut_mode = 6,
        shooter_spurt_bubbles = 7,
        shooter_empty = 8,
    };

    using StateChangedCallback = std::function<void(shooter_state previous, shooter_state current)>;
    using PropsInUseCallback = std::function<void(Props::PropsType type, bool inUse)>;

    /// The halo pictures by colour 0 to 4.
    static const char* const AIM_HALO_FRAME[5];
    /// Where the next bubble waits, and its scale there.
    static const engine::Vec2 NEXT_BUBBLE_POINT;
    static constexpr float NEXT_BUBBLE_SCALE = 0.85f;
    /// Draw orders of the launcher's pieces.
    static constexpr int ORDER_START_EFFECTS = 1;
    static constexpr int ORDER_HALO = 5;
    static constexpr int ORDER_BUBBLE = 7;
    static constexpr int ORDER_SKILL_EFFECTS = 9;

    /// A launcher reading its levels from the settings, with nothing loaded.
    static Shooter* create();
    bool init() override;

    /// The text a state logs ("shooter_bubble_prepared").
    static const char* getStateText(shooter_state state);
    /// The share of critical shots a launcher level deals (0 for levels outside 1 to 6).
    static float criticalRatio(int launcherLevel);

    // Play.
    /// Begins a level (resuming gives a free rainbow first); stage and map locate the tutorial steps.
    void start(bool resume, int stage, int map);
    /// Adds shots after a lost level and starts again.
    void resumeFailedGame(int extra);
    /// Sets the shots left and shows them (pulsing from 5 down to 1).
    void setQueue(int n);
    int getQueue() const { return queue_; }
    /// True when a bubble is loaded and may be fired.
    bool isReady() const { return current_ && state_ == shooter_bubble_prepared; }
    /// Fires the current bubble along a unit direction.
    void shootBubble(const engine::Vec2& direction);
    /// Shows the path the current bubble would take, cut to the aim-line level's length.
    void showAimLine(const engine::Vec2& direction);
    void hideAimLine();
    /// Swaps the current and the next bubble.
    void onBtnSwitchBubble();
    /// Loads, replaces or unloads a rainbow, fireball or skill bubble; true when something changed.
    bool switchSpecialBubble(Bubble::bubble_type kind);
    /// Re-colours the launcher's bubbles of a colour that left the field.
    void onColorCleard(int colour);
    /// The level ends in the cutting phase: the launcher empties.
    void enterCutMode();
    /// The level ends with the bonus: the remaining shots (at most 30) fly into the buckets.
    void enterSpurtMode();

    // Upgrades and tutorials.
    /// The upgrade button: asks the owner to open the upgrade dialog when the field is ready.
    void onBtnUpgrade();
    /// The upgrade dialog changed the launcher level (or started a free aim-line step).
    void onLevelChanged(bool upgraded);
    /// The upgrade dialog changed the aim-line level.
    void onAimLineChanged(bool upgraded);
    /// The first stage's shooting tutorial towards a target in world coordinates.
    void showShootBubbleTut(const engine::Vec2& target);
    /// The tutorial's shoot button: fires along the tutorial direction.
    void onBtnShootBubble();
    /// Whether the shooting tutorial is waiting for its tap.
    bool inShootBubbleTut() const { return shootTip_ != nullptr; }
    /// The upgrade tip of the first stage.
    void showShooterTut();
    /// The free aim-line tip of the third stage.
    void jugeFreeLineOrNot();
    /// The rainbow step of the first stage's upgrade tutorial, after the upgrade dialog closed.
    void createRainBow();

    void update(float dt) override;

    // Links, set by the game view.
    void setField(GameBase* field) { field_ = field; }
    GameBase* getField() const { return field_; }
    void setScoring(Scoring* scoring) { scoring_ = scoring; }
    /// The character's skill and level; characterShoot plays its shooting cheer (may be empty).
    void setCharacter(int skillId, int level, std::function<void()> characterShoot);
    bool hasCharacter() const { return hasCharacter_; }
    /// Reads and writes the game view's pet energy (0 to 100); without them no skill bubble loads.
    void setPetEnergyAccess(std::function<float()> read, std::function<void(float)> write);
    void setStateChangedCallback(StateChangedCallback cb) { stateChanged_ = std::move(cb); }
    void setPropsInUseCallback(PropsInUseCallback cb) { propsInUse_ = std::move(cb); }
    void setPetEnergyChangedCallback(std::function<void()> cb) { petEnergyChanged_ = std::move(cb); }
    /// Opens the upgrade dialog for the global stage; the owner shows it and wires its hooks back here.
    void setOpenUpgradeDialog(std::function<void(int globalStage)> cb) { openUpgradeDialog_ = std::move(cb); }
    /// Sees every sound effect id the launcher plays; empty to stop.
    void setEffectObserver(std::function<void(int)> cb) { effectObserver_ = std::move(cb); }

    // State, for the game view, tools and tests.
    shooter_state getState() const { return state_; }
    shooter_state getPreviousState() const { return previous_; }
    Bubble* getCurrentBubble() const { return current_; }
    Bubble* getNextBubble() const { return next_; }
    const std::deque<Bubble*>& getReturnQueue() const { return returnQueue_; }
    const std::set<int>& getCriticalShots() const { return critical_; }
    int getShooterLevel() const { return shooterLevel_; }
    int getAimLineLevel() const { return aimLineLevel_; }
    int getShotsLaunched() const { return shotsLaunched_; }
    int getShotsAttempted() const { return shotsAttempted_; }
    int getGlobalStage() const { return globalStage_; }
    /// Whether the upgrade tip or the free aim-line tip is up.
    bool isUpgradeTipShown() const { return upgradeTip_ != nullptr; }
    bool isAimLineTipShown() const { return aimLineTip_ != nullptr; }
    engine::Label* getQueueLabel() const { return label_; }
    engine::Node* getHalo() const { return halo_; }
    engine::MenuItem* getSwitchHint() const { return switchHint_; }
    engine::MenuItem* getUpgradeButton() const { return upgradeButton_; }
    /// The shooting tutorial's invisible button, shown at its target while the tutorial waits.
    engine::MenuItem* getTutorialButton() const { return tutorialButton_; }
    const engine::Vec2& getTutorialDirection() const { return tutorialDirection_; }
    AimLine* getAimLine() const { return aimLine_; }
    /// The points last given to the aim line, after the length budget.
    const std::vector<engine::Vec2>& getAimPoints() const { return aimPoints_; }
    /// The aim line's colour index for the current bubble.
    int aimColorIndex() const;

    // Steps named by the game's rules; public for the game view and tests.
    /// Enters a state (ignored when unchanged, and only 8 after cut or spurt mode).
    void enterState(shooter_state state);
    /// Refills after a shot or an unload.
    void readyNextBubble();
    /// The colour of a new next bubble: critical on the drawn shot numbers, else one of the field's.
    int getNextBubbleColor();
    /// Draws the critical shot numbers for the shots left and the launcher level.
    void updateShooterCrit();
    /// Hands the current bubble to the field.
    void do_launch_bubble(const engine::Vec2& direction);
    /// Removes every bubble from the launcher.
    void cleanLauncher();
    void showHoleUnderBubble(bool show);
    void showSwitchHint(bool show);
    void updateSwitchHint();

    using engine::Node::init;

private:
    void playSound(int effectId);
    void runAfter(float delay, std::function<void()> fn);
    /// Re-reads and clamps both levels from the settings.
    void readLevels();
    void updateUpgradeButton();
    /// A bubble added to the launcher at a point, scale 0.
    void addBubble(Bubble* bubble, const engine::Vec2& at);
    /// The current bubble's approach to the launch point: optional wait, scale to 1, then the halo.
    void growCurrent(float wait);
    void makeNextBubble(int colour);
    void fireSkillBubble(const engine::Vec2& direction);
    void skillEffect(const char* animation, const engine::Vec2& anchor, float rotation, float scale);
    void removeBubble(Bubble*& bubble);
    /// A tutorial tip on the running scene around a world point; with a hint layout, the hint in its middle.
    TutorialTipLayer* showTip(const engine::Vec2& world, int radius, const char* hintFile, const char* textKey);
    static void removeTip(engine::RefPtr<TutorialTipLayer>& tip);
    void spurtTick();
    float petEnergy() const { return readEnergy_ ? readEnergy_() : 0; }
    void setPetEnergy(float energy);

    int queue_ = 0;
    engine::Label* label_ = nullptr;
    shooter_state state_ = shooter_not_init;
    shooter_state previous_ = shooter_not_init;
    Bubble* next_ = nullptr;
    GameBase* field_ = nullptr;
    Scoring* scoring_ = nullptr;
    AimLine* aimLine_ = nullptr;
    engine::MenuItem* upgradeButton_ = nullptr;
    engine::MenuItem* switchHint_ = nullptr;
    engine::Node* halo_ = nullptr;
    std::deque<Bubble*> returnQueue_;
    std::function<void()> petEnergyChanged_;
    std::set<int> critical_;
    int criticalCounter_ = 0;
    engine::Vec2 tutorialDirection_;
    engine::MenuItem* tutorialButton_ = nullptr;
    engine::RefPtr<TutorialTipLayer> shootTip_;
    engine::Armature* launcher_ = nullptr;
    StateChangedCallback stateChanged_;
    PropsInUseCallback propsInUse_;
    int shooterLevel_ = 0;
    int aimLineLevel_ = 0;
    bool hasCharacter_ = false;
    int skillId_ = 0;
    int characterLevel_ = 0;
    std::function<void()> characterShoot_;
    int shotsLaunched_ = 0;
    int shotsAttempted_ = 0;
    Bubble* current_ = nullptr;
    int stage_ = 0;
    int globalStage_ = 0;
    float freeLineTimer_ = 0;
    engine::RefPtr<TutorialTipLayer> upgradeTip_;
    engine::RefPtr<TutorialTipLayer> aimLineTip_;

    // Not in the launcher's table: what the owner binds and tools watch.
    std::function<float()> readEnergy_;
    std::function<void(float)> writeEnergy_;
    std::function<void(int)> openUpgradeDialog_;
    std::function<void(int)> effectObserver_;
    std::vector<engine::Vec2> aimPoints_;
};
