#pragma once

#include <array>
#include <functional>

#include "InGame/GameBase.h"
#include "InGame/LevelData.h"
#include "InGame/Shooter.h"
#include "InGame/Spider.h"
#include "engine/scene/scene.h"
#include "state/Props.h"

class Character;
class Charactar;
class Pet;
class Scoring;

/// One level made playable: the field in the class of the level's mode, the launcher and the bucket area wired
/// together; touches aim and fire, the view holds the score, the stars and the pet energy, decides when the level is
/// won or lost, and reports everything the in-game scene shows through its callbacks.
class GameView : public engine::Node {
public:
    /// The game's phases: created, level set (waiting for the field's first ready), playing, finished.
    enum Phase { phase_created = 0, phase_level_set = 1, phase_playing = 2, phase_finished = 3 };
    /// What a bottom-bar button may have to sell before it can act.
    enum class Purchase { rainbow, fireball, energy_tank, pet_energy };

    using ScoreChangedCallback = std::function<void(int score, int stars)>;
    using GameEndCallback = std::function<void(bool won, int stars, int score)>;
    using PropsInUseCallback = std::function<void(Props::PropsType type, bool inUse)>;
    /// Shows a purchase dialog; the dialog calls done(bought) when it closes.
    using PurchaseDialog = std::function<void(Purchase what, std::function<void(bool bought)> done)>;

    /// A view for the player's character (which must be given).
    static GameView* create(const Charactar* character);
    bool init(const Charactar* character);

    /// Builds the level's field, launcher and bucket area in the view's content size, and starts the field.
    void setLevelData(const LevelData& level);

    // Touches, in world coordinates (the view's listener calls them).
    /// False (the touch is not taken) while the launcher's shooting tutorial waits; otherwise aims.
    bool onTouchBegan(const engine::Vec2& world);
    void onTouchMoved(const engine::Vec2& world);
    /// Hides the aim line and fires when the touch aims inside the allowed window.
    void onTouchEnded(const engine::Vec2& world);
    void onTouchCancelled();
    /// The unit direction a touch at a point of the view aims along, or zero when it may not aim.
    engine::Vec2 aimDirection(const engine::Vec2& viewPoint) const;

    // The bottom bar's four buttons.
    void onBtnRainbow();
    void onBtnFireBubble();
    void onBtnPetSkill();
    void onBtnPowerTank();

    /// Reports the end of the level once: lost at the danger line or out of shots, won when the task is done and
    /// everything has settled.
    void checkIsGameFinish();
    void onMapStateChanged(GameBase::map_state oldState, GameBase::map_state newState);
    void onShooterStateChanged(Shooter::shooter_state oldState, Shooter::shooter_state newState);
    /// The wheel's end: the cutting phase.
    void enterCutMode();
    /// The standard end: the remaining shots fly into the buckets.
    void enterSpurtMode();
    /// After a lost level: play on with extra shots.
    void resumeFailedGame(int extra);

    int getGoalTotal() const;
    int getGoalCurrent() const;
    void getGainCards(int& a, int& b, int& c, int& d, int& e) const;
    /// Stars for the current score.
    int getStar() const { return starsFor(score_, thresholds_); }
    /// 3, 2, 1 or 0 stars for a score against the three thresholds.
    static int starsFor(int score, const std::array<int, 3>& thresholds);
    /// True only on the first stage of the first map.
    bool getStageFlag() const { return stageFlag_; }
    /// The buckets' height for a view standing this high on the screen.
    static float bucketHeightFor(float viewY);
    /// The bucket area's character bonus for a character kind and level.
    static float characterBonus(int kind, int level);
    /// The animal set of the creatures over the buckets on a map (0 to 3).
    static Spider::spider_type spiderKindFor(int mapIndex);

    /// The celebrations the field asks for.
    void playAnimQingZhu1();
    void playAnimQingZhu2();
    /// Where effects above the field go; the field gets it too.
    void setShowOnTopFunc(GameBase::ShowOnTopCallback f);
    /// The field's game-over voice, called when the level is lost.
    void gameOver(std::function<void()> f) { gameOver_ = std::move(f); }
    void onTaskDone(bool);
    void onBubbleCutted();
    void update(float dt) override;

    // Callbacks the scene sets.
    void setScoreChangedCallback(ScoreChangedCallback f) { scoreChanged_ = std::move(f); }
    void setTaskProgressCallback(std::function<void(int current)> f) { taskProgress_ = std::move(f); }
    void setPetEnergyChangedCallback(std::function<void(float fraction)> f) { petEnergyChanged_ = std::move(f); }
    void setGameEndCallback(GameEndCallback f) { gameEnd_ = std::move(f); }
    void setPropsInUseCallback(PropsInUseCallback f) { propsInUse_ = std::move(f); }
    void setPetSkillTutorialCallback(std::function<void()> f) { petSkillTutorial_ = std::move(f); }
    void setTaskTutorialCallback(std::function<void()> f) { taskTutorial_ = std::move(f); }
    /// Who shows the purchase dialogs; without one a button that cannot act only logs.
    void setPurchaseDialog(PurchaseDialog f) { purchaseDialog_ = std::move(f); }

    // State.
    GameBase* getField() const { return field_; }
    Shooter* getShooter() const { return shooter_; }
    Scoring* getScoring() const { return scoring_; }
    Pet* getPet() const { return pet_; }
    Character* getCharacter() const { return characterNode_; }
    int getScore() const { return score_; }
    float getPetEnergy() const { return petEnergy_; }
    void setPetEnergy(float energy);
    Phase getPhase() const { return phase_; }
    const engine::Vec2& getLauncherPosition() const { return launcherPosition_; }
    const engine::Rect& getTouchExclusion() const { return touchExclusion_; }
    engine::Node* getDangerLine() const { return dangerLine_; }

    using engine::Node::init;

private:
    void wireScoring(const LevelData& level, float bucketHeight);
    /// The "fever_front" flourish over the scene.
    void showFever();
    void wireField(const LevelData& level);
    void wireShooter();
    /// The launcher's upgrade button: the upgrade dialog for the stage, its changes reported back to the launcher.
    void openUpgradeDialog(int globalStage);
    /// The pet (when one is in use, past the very first stage) and the character beside the launcher.
    void wireFigures(const LevelData& level);
    void raiseScoreChanged();
    void raiseTaskProgress();
    void raisePetEnergyChanged();
    void refreshProps();
    void reportEnd(bool won);
    /// Loads a prop bubble, or offers the prop for sale (pausing the descent) when none is left.
    void useOrBuyProp(Props::PropsType type, Bubble::bubble_type kind, Purchase what);
    void openPurchase(Purchase what, std::function<void(bool)> done);
    void pauseDescent(bool paused);

    GameBase* field_ = nullptr;
    Shooter* shooter_ = nullptr;
    engine::Vec2 launcherPosition_;
    engine::Rect touchExclusion_;
    int score_ = 0;
    std::array<int, 3> thresholds_{};
    float petEnergy_ = 0;
    Phase phase_ = phase_created;
    Scoring* scoring_ = nullptr;
    const Charactar* character_ = nullptr;
    Pet* pet_ = nullptr;
    Character* characterNode_ = nullptr;
    engine::Armature* dangerLine_ = nullptr;
    bool moving_ = false;

    ScoreChangedCallback scoreChanged_;
    std::function<void(int)> taskProgress_;
    std::function<void(float)> petEnergyChanged_;
    GameEndCallback gameEnd_;
    PropsInUseCallback propsInUse_;
    GameBase::ShowOnTopCallback showOnTop_;
    std::function<void()> petSkillTutorial_;
    std::function<void()> taskTutorial_;
    std::function<void()> gameOver_;
    PurchaseDialog purchaseDialog_;

    bool stageFlag_ = false;
    int stageIndex_ = 0;
    int mapIndex_ = 0;
};
