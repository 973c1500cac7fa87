// The game view's level set-up, its wiring, the state reactions and the end of the level.
#include "InGame/GameView.h"

#include <algorithm>
#include <cassert>

#include "InGame/FieldFactory.h"
#include "InGame/Scoring.h"
#include "engine/armature/armature.h"
#include "InGame/Character.h"
#include "InGame/Pet.h"
#include "state/Charactar.h"
#include "state/PetManager.h"
#include "state/GameSettings.h"

using namespace engine;

namespace {
constexpr float R = Bubble::BUBBLE_RADIO;
constexpr float LH = Bubble::LINE_HEIGHT;
constexpr int SCORING_ORDER = 5;
constexpr int FIELD_ORDER = 6;
// The field starts above the scoring layer (6 over 5) and drops beneath it (4 under 5) once the
// starting state ends.
constexpr int FIELD_PLAYING_ORDER = 4;
constexpr int SHOOTER_ORDER = 3;
// The danger line stands this far above the launch point.
constexpr float DANGER_LINE_RISE = 70;
// The pet stands outside the visible field until its moment; it and the character stand under the launcher.
const Vec2 PET_PLACE(-200, -200);
constexpr int FIGURE_ORDER = 2;

// The launcher's skill by character kind.
int skillOf(int kind) { return kind == charactar_weiqun ? 3 : kind == charactar_datou ? 5 : 1; }
} // namespace

GameView* GameView::create(const Charactar* character) { return createWithInit<GameView>(character); }

bool GameView::init(const Charactar* character)
{
    assert(character && "the game view needs the player's character");
    if (!Node::init()) return false;
    // The view keeps this pointer and reads it again while a level is set up, so the character has
    // to live at least that long.
    character_ = character;
    ArmatureDataManager::getInstance()->addArmatureFileInfo("ingame/dangerLine/weixianxian.ExportJson");
    return true;
}

// Tests the highest threshold first, so the thresholds must rise. With 100, 200 and 300, a score
// of 200 earns two stars and 99 earns none.
int GameView::starsFor(int score, const std::array<int, 3>& t)
{
    if (score >= t[2]) return 3;
    if (score >= t[1]) return 2;
    if (score >= t[0]) return 1;
    return 0;
}

float GameView::bucketHeightFor(float viewY)
{
    // Above 68 the height is the view's Y plus 2 with the fraction cut off: 100.7 gives 102. Just
    // above the limit, 68.5 still gives 70, so there is no jump.
    return viewY <= 68 ? 70 : static_cast<float>(static_cast<int>(viewY - 68 + 70));
}

float GameView::characterBonus(int kind, int level)
{
    static const float BONUS[3][3] = {{1.0f, 1.1f, 1.15f}, {1.4f, 1.5f, 1.6f}, {1.15f, 1.2f, 1.3f}};
    const int row = kind == charactar_weiqun ? 0 : kind == charactar_datou ? 1 : 2;
    // Levels outside 1 to 3 take the nearest end of the row: for charactar_datou level 2 gives
    // 1.5, level 0 gives 1.4 and level 9 gives 1.6.
    return BONUS[row][std::clamp(level, 1, 3) - 1];
}

// The wiring order matters: the field is handed the scoring layer and the danger line, the shooter
// takes its queue from the field, and the figures are connected to the shooter. The view's
// position and content size must be set before the call, because the launcher's place is worked
// out from both.
void GameView::setLevelData(const LevelData& level)
{
    score_ = 0;
    thresholds_ = {level.starLevel[0], level.starLevel[1], level.starLevel[2]};
    const float bucketHeight = bucketHeightFor(getPositionY());
    const Size& size = getContentSize();
    launcherPosition_ = Vec2(size.width / 2, size.height - (8 * R + 9 * LH) - bucketHeight);
    // The square is not centred on the launcher: it spans 2 radii to the left and 3 to the right,
    // 4 below and 1 above.
    touchExclusion_ = Rect(launcherPosition_.x - 2 * R, launcherPosition_.y - 4 * R, 5 * R, 5 * R);
    // A wheel level never counts as moving, even when its data says so; the field's drop mode and
    // descent follow this flag.
    moving_ = level.moving && level.mode != "wheel";

    wireScoring(level, bucketHeight);
    dangerLine_ = Armature::create("weixianxian");
    if (dangerLine_ && level.moving) {
        dangerLine_->setAnchorPoint(Vec2(0.5f, 0));
        dangerLine_->setPosition(launcherPosition_ + Vec2(0, DANGER_LINE_RISE));
        dangerLine_->getAnimation()->play("anquan_2", -1, 1);
        addChild(dangerLine_);
    }
    wireField(level);
    wireShooter();
    wireFigures(level);

    auto* listener = EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts is not passed on to listeners further down.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t->getLocation()); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Started only after the shooter and the figures exist, since the state callbacks reach into
    // them.
    field_->startGame();
    field_->setCharacterId(character_->getType() == charactar_weiqun  ? 2
                           : character_->getType() == charactar_datou ? 1
                                                                      : 3);
    gameOver(field_->failCallBack());

    // The first ready state that finds this phase starts the shooter and moves on to playing.
    phase_ = phase_level_set;
    stageIndex_ = level.stageIndex;
    mapIndex_ = level.missionIndex;
    stageFlag_ = mapIndex_ == 0 && stageIndex_ == 0;
    scheduleUpdate();
}

Spider::spider_type GameView::spiderKindFor(int mapIndex)
{
    // An index other than 1, 2 or 3, such as 0 for the first map, gets xiaoxiong.
    return mapIndex == 1 ? Spider::paopao : mapIndex == 2 ? Spider::qie : mapIndex == 3 ? Spider::zhangyu
                                                                                        : Spider::xiaoxiong;
}

void GameView::wireScoring(const LevelData& level, float bucketHeight)
{
    const Spider::spider_type kind = spiderKindFor(level.missionIndex);
    // The animation data is registered before the scoring layer that is built for the same kind.
    for (const std::string& file : Spider::animationFiles(kind)) ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    const Size& size = getContentSize();
    scoring_ = Scoring::create(kind, Rect(0, 0, size.width, size.height), bucketHeight);
    scoring_->setBonusFactor(characterBonus(character_->getType(), character_->getLevel()));
    scoring_->setOnScoreAddedCallback([this](int n) {
        score_ += n;
        raiseScoreChanged();
    });
    // Goes through setPetEnergy, so the sum is held between 0 and 100 and listeners hear of the
    // change.
    scoring_->setOnEnergyAddedCallback([this](float energy) { setPetEnergy(petEnergy_ + energy); });
    // checkIsGameFinish refuses a win while bubbles are still falling, so it has to be asked again
    // when the last one is in.
    scoring_->setOnAllBubblesFallIntoBucketsCallback([this] {
        log("_scoring->setOnAllBubblesFallIntoBucketsCallback->checkIsGameFinish");
        checkIsGameFinish();
    });
    scoring_->setOnFeverStartedCallback([this] {
        showFever();
        if (pet_) pet_->doFever();
    });
    scoring_->setOnBubbleCutCallback([this] { onBubbleCutted(); });
    addChild(scoring_, SCORING_ORDER);
}

void GameView::showFever()
{
    Armature* fever = Armature::create("fever_front");
    if (!fever || !showOnTop_) return;
    const Size window = Director::getInstance()->getWinSize();
    fever->setPosition(window.width / 2, window.height / 2);
    fever->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE)
            a->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
    });
    // A loop count of 0 plays the movement once; the COMPLETE event then leaves the last frame up
    // for a second before the node removes itself.
    fever->getAnimation()->play("fever", -1, 0);
    showOnTop_(fever, 0);
}

void GameView::wireField(const LevelData& level)
{
    const Size& size = getContentSize();
    field_ = FieldFactory::create(level.mode, launcherPosition_, Rect(0, 0, size.width, size.height));
    if (moving_) {
        field_->setDropMode(true);
        field_->setMoveSpeed(level.moveSpeed);
    } else {
        field_->setDropMode(false);
    }
    // Added before its level data is set, because the wheel field converts its centre to world
    // coordinates through its parent.
    addChild(field_, FIELD_ORDER);
    field_->setShowOnTopFunc(showOnTop_);
    field_->setLevelData(level);
    field_->setScoring(scoring_);
    field_->setAnimalArrivedCallback([this] { raiseTaskProgress(); });
    field_->setStarCollectedCallback([this] {
        raiseTaskProgress();
        if (taskTutorial_) taskTutorial_();
    });
    field_->setMonkeyArrivedCallback([this] { raiseTaskProgress(); });
    field_->setStateChangedCallback([this](GameBase::map_state o, GameBase::map_state n) { onMapStateChanged(o, n); });
    field_->setCelebrationCallback([this](int which) {
        if (which == 1) playAnimQingZhu1();
        else playAnimQingZhu2();
    });
    field_->setDangerousLineAnim(dangerLine_);
    field_->setDangerousLinePosY(launcherPosition_.y + DANGER_LINE_RISE);
}

void GameView::wireShooter()
{
    shooter_ = Shooter::create();
    shooter_->setField(field_);
    shooter_->setPosition(launcherPosition_);
    // The shots are there only after the field has received its level data, so wireField must have
    // run.
    shooter_->setQueue(field_->getShots());
    shooter_->setStateChangedCallback([this](Shooter::shooter_state o, Shooter::shooter_state n) {
        onShooterStateChanged(o, n);
    });
    shooter_->setScoring(scoring_);
    // This setter clamps but does not notify; the shooter announces its changes through the
    // separate callback below.
    shooter_->setPetEnergyAccess([this] { return petEnergy_; }, [this](float e) { petEnergy_ = std::clamp(e, 0.0f, 100.0f); });
    shooter_->setPetEnergyChangedCallback([this] { raisePetEnergyChanged(); });
    shooter_->setPropsInUseCallback([this](Props::PropsType type, bool inUse) {
        if (propsInUse_) propsInUse_(type, inUse);
    });
    addChild(shooter_, SHOOTER_ORDER);
    // Connected here rather than in wireField because the handler dereferences shooter_, which
    // exists only now.
    field_->setColorClearedCallback([this](int colour) { shooter_->onColorCleard(colour); });
}

void GameView::wireFigures(const LevelData& level)
{
    const bool firstStage = level.missionIndex == 0 && level.stageIndex == 0;
    // No pet appears on the very first stage or when none is in use; pet_ is then not set here,
    // which is why its users test it for null.
    if (PetData* used = PetManager::getInstance()->getUsedPet(); used && !firstStage) {
        const int t = used->type;
        // Types 1 to 4 become kinds 2 to 5, and any other type becomes kind 1.
        const int kind = t >= 1 && t <= 4 ? t + 1 : 1;
        // The clamped level also indexes skillCharge, so only entries 1 to 3 are read.
        const int petLevel = std::clamp(used->level, 1, 3);
        pet_ = Pet::create(kind, petLevel, used->skillCharge[static_cast<size_t>(petLevel)], t == 1 ? 2 : 1);
        pet_->setPosition(PET_PLACE);
        addChild(pet_, FIGURE_ORDER);
    }
    const int type = character_->getType();
    characterNode_ = Character::create(type == 0 ? 2 : type == 1 ? 1 : 3, character_->getLevel(), 2000, 1);
    characterNode_->setPosition(getContentSize().width - 80, R + R + launcherPosition_.y);
    addChild(characterNode_, FIGURE_ORDER);
    // The shot handler dereferences characterNode_, so the character has to be created before
    // this.
    shooter_->setCharacter(skillOf(type), character_->getLevel(), [this] { characterNode_->doShoot(); });
}

int GameView::getGoalTotal() const { return field_ ? field_->getTaskTarget() : 0; }

int GameView::getGoalCurrent() const { return field_ ? field_->getTaskDone() : 0; }

void GameView::getGainCards(int& a, int& b, int& c, int& d, int& e) const
{
    // Without a field all five counts come back as zero.
    std::array<int, 5> cards{};
    if (field_) cards = field_->getCardCounts();
    a = cards[0], b = cards[1], c = cards[2], d = cards[3], e = cards[4];
}

void GameView::setShowOnTopFunc(GameBase::ShowOnTopCallback f)
{
    // Works before or after the level is set: a field that exists gets the function now, a later
    // one gets it from wireField.
    showOnTop_ = std::move(f);
    if (field_) field_->setShowOnTopFunc(showOnTop_);
}

void GameView::setPetEnergy(float energy)
{
    petEnergy_ = std::clamp(energy, 0.0f, 100.0f);
    raisePetEnergyChanged();
}

void GameView::raiseScoreChanged()
{
    if (scoreChanged_) scoreChanged_(score_, getStar());
}

void GameView::raiseTaskProgress()
{
    if (taskProgress_) taskProgress_(getGoalCurrent());
}

void GameView::raisePetEnergyChanged()
{
    // Listeners receive a fraction, not the stored value: an energy of 50 is reported as 0.5.
    if (petEnergyChanged_) petEnergyChanged_(std::clamp(petEnergy_ / 100, 0.0f, 1.0f));
}

void GameView::onTaskDone(bool) { raiseTaskProgress(); }

void GameView::playAnimQingZhu1()
{
    log("================= play action 1 ================");
    if (characterNode_) characterNode_->playAnimQingZhu1();
    else log("指针为空");
}

void GameView::playAnimQingZhu2()
{
    log("================= play action 2 ================");
    if (characterNode_) characterNode_->playAnimQingZhu2();
    else log("指针为空");
}

void GameView::onBubbleCutted()
{
    if (pet_) pet_->doShoot();
}

void GameView::enterCutMode()
{
    scoring_->enterCutState(shooter_->getQueue());
    shooter_->enterCutMode();
    if (pet_) pet_->enterShoot();
}

void GameView::enterSpurtMode() { shooter_->enterSpurtMode(); }

void GameView::resumeFailedGame(int extra)
{
    if (extra <= 0) return;
    // Leaving the finished phase lets checkIsGameFinish judge the level again; with no extra shots
    // the level stays ended.
    phase_ = phase_playing;
    shooter_->resumeFailedGame(extra);
}

// Polls the field's over flag each frame. The flag is cleared only after the check, because
// checkIsGameFinish reads it to report the loss.
void GameView::update(float)
{
    if (!field_ || !field_->getIsOver()) return;
    checkIsGameFinish();
    field_->setIsOver(false);
}

void GameView::reportEnd(bool won)
{
    // Set before any callback runs, so a callback that leads back into checkIsGameFinish cannot
    // report the end twice.
    phase_ = phase_finished;
    if (!won && moving_) field_->setIsStartDrop(false);
    if (gameEnd_) gameEnd_(won, getStar(), score_);
    if (!won && gameOver_) gameOver_();
}

// Can be called at any moment: it reports an end only when one is certain and otherwise does
// nothing, leaving it to a later event to ask again. Scoring learns on each pass whether the goal
// is reached.
void GameView::checkIsGameFinish()
{
    if (phase_ == phase_finished || !field_) return;
    const bool goalReached = getGoalCurrent() >= getGoalTotal();
    scoring_->setGoalReached(goalReached);
    // The over flag outranks the goal: a field that is over loses even if the task is complete.
    if (field_->getIsOver()) {
        reportEnd(false);
    } else if (goalReached) {
        // A reached goal is not yet a win: points may still come from falling bubbles or from
        // cutting, and the field must have finished.
        if (!scoring_->hasFallingBubbles() && !scoring_->isCutting() && field_->getState() == GameBase::map_state_finish)
            reportEnd(true);
    } else if (shooter_->getState() == Shooter::shooter_empty && field_->getState() == GameBase::map_state_ready) {
        reportEnd(false);
    }
}

void GameView::onMapStateChanged(GameBase::map_state oldState, GameBase::map_state newState)
{
    if (newState == GameBase::map_state_ready) {
        if (oldState == GameBase::map_state_starting) reorderChild(field_, FIELD_PLAYING_ORDER);
        raiseTaskProgress();
        if (phase_ == phase_level_set) {
            shooter_->start(false, stageIndex_, mapIndex_);
            phase_ = phase_playing;
            // Play begins: the moving field starts its descent.
            if (moving_) field_->setIsStartDrop(true);
        } else if (phase_ == phase_playing) {
            log("GameView::onMapStateChanged->checkIsGameFinish");
            checkIsGameFinish();
        }
    } else if (newState == GameBase::map_state_finish) {
        log("onMapStateChanged : map_state_finish");
        // A finished wheel goes to cut mode whatever is left in the shooter. Other fields spend
        // the remaining shots in spurt mode, or go straight to the final check when none are left.
        if (field_->getLevelData().mode == "wheel") enterCutMode();
        else if (shooter_->getState() == Shooter::shooter_empty) checkIsGameFinish();
        else enterSpurtMode();
    }
}

void GameView::onShooterStateChanged(Shooter::shooter_state, Shooter::shooter_state newState)
{
    if (newState == Shooter::shooter_empty) {
        log("GameView::onShooterStateChanged->checkIsGameFinish");
        checkIsGameFinish();
        return;
    }
    // Tutorials wait until play has begun and a bubble is loaded; the chain below shows at most
    // one for each prepared bubble.
    if (newState != Shooter::shooter_bubble_prepared || phase_ != phase_playing) return;
    GameSettings* settings = GameSettings::getInstance();
    if (stageFlag_ && !settings->getBoolForKey("KEY2009") && shooter_->getCurrentBubble()) {
        const int step = settings->getIntForKey("KEY1024");
        Vec2 target = Vec2::ZERO;
        // Steps 0 and 1 point at a place on the field. Step 1 also stores 2, so from the next
        // bubble on the target stays at zero.
        if (step < 2) target = field_->getTutorialPoint(step);
        if (step == 1) settings->setIntForKey("KEY1024", 2, false);
        shooter_->showShootBubbleTut(target);
    } else if (shooter_->getShotsLaunched() == 2 && settings->getIntForKey("KEY1013") < 1) {
        shooter_->showShooterTut();
    } else if (!settings->getBoolForKey("KEY2007") && getGoalCurrent() < getGoalTotal()) {
        if (petSkillTutorial_) petSkillTutorial_();
    }
}
