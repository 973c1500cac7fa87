/*
 * Runs one level in the real game view, with a top and a bottom bar but without the in-game scene.
 * init lays out and fills the view, then addBars joins it to the bars in both directions: the
 * view's reports update the bars, and the bottom bar's buttons call the view. The developer keys
 * end in the same view and shooter calls as the game's own controls. The order matters, as the
 * callbacks for effects and for the result are set before the level, and the bars are made after
 * it.
 */
#include "app/LevelPlayLayer.h"

#include "InGame/BottomBar.h"
#include "InGame/InGameLayout.h"
#include "InGame/LevelLoader.h"
#include "InGame/TopBar.h"
#include "app/FieldStage.h"
#include "state/CharactarManager.h"
#include "state/PropsManager.h"
#include "ui/dialogs/InGamePurchase.h"

using namespace engine;

namespace {
constexpr int VIEW_ORDER = 1;
constexpr int BAR_ORDER = 7;
} // namespace

LevelPlayLayer* LevelPlayLayer::create(int levelNumber, const std::string& levelFile)
{
    return createWithInit<LevelPlayLayer>(levelNumber, levelFile);
}

bool LevelPlayLayer::init(int levelNumber, const std::string& levelFile)
{
    if (!Layer::init()) return false;
    levelNumber_ = levelNumber;
    FieldStage::loadContent();
    const Size visible = Director::getInstance()->getVisibleSize();
    addChild(LayerGradient::create(Color4B(92, 150, 214, 255), Color4B(28, 46, 98, 255)), 0);

    // The same layout places the view here and sizes the bars in addBars, so the three fit
    // together.
    const InGameLayout layout = InGameLayout::forVisibleSize(visible);
    std::unique_ptr<LevelData> level = LevelLoader::load(levelNumber, levelFile);
    // A level of the level file is no campaign stage: no stage's tutorial may take over the touches.
    level->stageIndex = -1;
    view_ = GameView::create(CharactarManager::getInstance()->getCharactar(charactar_datou));
    view_->setContentSize(Size(visible.width, InGameLayout::VIEW_HEIGHT));
    view_->setScale(layout.scale);
    view_->setPosition(layout.view.origin);
    addChild(view_, VIEW_ORDER);
    // An effect asked for at order 0 lands at 8, just over the bars at 7. It is added to this
    // layer, not to the view, so the view's scale does not apply to it.
    view_->setShowOnTopFunc([this](Node* node, int order) { addChild(node, BAR_ORDER + 1 + order); });
    // The end of the level is only logged here; this callback neither closes the screen nor starts
    // another level.
    view_->setGameEndCallback([this](bool won, int stars, int score) {
        log("level %d %s: %d stars, score %d, task %d/%d, %d shots fired", levelNumber_, won ? "won" : "lost", stars,
            score, view_->getGoalCurrent(), view_->getGoalTotal(), view_->getShooter()->getShotsLaunched());
    });
    // Set before addBars, which reads the goal's total and current count from the view to build
    // the top bar.
    view_->setLevelData(*level);
    addBars(layout, *level);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event*) {
        if (key == KeyCode::KEY_TAB) view_->getShooter()->onBtnSwitchBubble();
        // Developer keys to try the specials: Enter fills the pet energy and loads the skill, Space grants one
        // fireball and loads it.
        if (key == KeyCode::KEY_ENTER) {
            // The energy is filled first, so that the press that follows, the same call as the
            // bar's skill button, finds it full.
            view_->setPetEnergy(100);
            view_->onBtnPetSkill();
        }
        if (key == KeyCode::KEY_SPACE) {
            // The fireball is granted before the call that the bar's fireball button makes, so
            // that there is one to load.
            PropsManager::getInstance()->gainProps(Props::props_fireball, 1, 0);
            view_->onBtnFireBubble();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The bars as the in-game scene lays them out, fed only by the view's reports; their buttons call the view.
void LevelPlayLayer::addBars(const InGameLayout& layout, const LevelData& level)
{
    TopBar::loadContent();
    BottomBar::loadContent();
    const Size visible = Director::getInstance()->getVisibleSize();
    TopBar* top = TopBar::create(layout.topHeight, level.starLevel[0], level.starLevel[1], level.starLevel[2],
                                 level.mode, view_->getGoalTotal(), view_->getGoalCurrent());
    // Anchored by its top left corner, the bar hangs down from the screen's top edge whatever its
    // height.
    top->setAnchorPoint(Vec2(0, 1));
    top->setPosition(0, visible.height);
    addChild(top, BAR_ORDER);
    BottomBar* bottom = BottomBar::create(layout.bottomHeight, "skill", charactar_datou);
    addChild(bottom, BAR_ORDER);

    // These callbacks hold plain pointers to the bars. That works while view and bars are children
    // of this same layer; code that removes a bar earlier must first replace the callbacks that
    // use it.
    view_->setScoreChangedCallback([top](int score, int stars) { top->showScore(score, stars); });
    view_->setTaskProgressCallback([top](int current) { top->showTaskProgress(current); });
    view_->setPetEnergyChangedCallback([bottom](float fraction) { bottom->setPetEnergyPercent(fraction); });
    view_->setPropsInUseCallback([bottom](Props::PropsType type, bool inUse) { bottom->updatePropsNum(type, inUse); });
    view_->setPetSkillTutorialCallback([bottom] { bottom->showPetSkillTut(); });
    view_->setPurchaseDialog(InGamePurchase::open);
    // The buttons reach the view through this layer's view_, which init has set before it calls
    // addBars.
    bottom->setRainbowCallback([this](Ref*) { view_->onBtnRainbow(); });
    bottom->setFireballCallback([this](Ref*) { view_->onBtnFireBubble(); });
    bottom->setEnergyTankCallback([this](Ref*) { view_->onBtnPowerTank(); });
    bottom->setPetSkillCallback([this](Ref*) { view_->onBtnPetSkill(); });
}
