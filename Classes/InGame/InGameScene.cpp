/*
 * Builds the screen of one level and wires its parts together. createScene makes a physics scene,
 * and init takes over the level data, then adds background, game view and bars in that order
 * before onGameStart, since the bars read goal counts from the view and the start needs its field.
 * From then on the view reports score, task progress, pet energy and the end through callbacks
 * that this layer passes on, while the bottom bar's buttons call back into the view. Both update
 * and the menu hold the field by clearing its start-drop flag.
 */
#include "InGame/InGameScene.h"

#include "InGame/BottomBar.h"
#include "InGame/GameView.h"
#include "InGame/InGameDialogs.h"
#include "InGame/Scoring.h"
#include "InGame/TopBar.h"
#include "engine/core/core.h"
#include "services/SoundManager.h"
#include "state/Charactar.h"
#include "state/PowerManager.h"
#include "ui/ControlFlags.h"
#include "ui/DialogManager.h"
#include "ui/TutorialDialog.h"
#include "ui/dialogs/InGamePurchase.h"

using namespace engine;

namespace {
constexpr int BACKGROUND_ORDER = 0;
constexpr int VIEW_ORDER = 1;
// Between the view and the top node, so the view's content passes under the bars while nodes
// handed to showOnTop are drawn over them.
constexpr int BAR_ORDER = 7;
constexpr int TOP_NODE_ORDER = 10;
constexpr int BAND_OPACITY = 128;
constexpr int LEVEL_MUSIC = 1;

// The background picture of a map, and whether it is drawn at double size.
const char* backgroundOf(int map)
{
    switch (map) {
    case 0: return "ingame/bg_00.jpg";
    case 2: return "ingame/bg_02.jpg";
    case 3: return "ingame/bg_03.jpg";
    default: return "ingame/bg_01.jpg";
    }
}
} // namespace

Scene* InGameScene::createScene(std::unique_ptr<LevelData> levelData, const Charactar* charactar)
{
    Scene* scene = Scene::createWithPhysics();
    Scoring::setUpWorld(scene->getPhysicsWorld());
    InGameScene* layer = create(std::move(levelData), charactar);
    // The layer is null when init refused its input, so the caller has to check the answer before
    // showing the scene.
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

InGameScene* InGameScene::create(std::unique_ptr<LevelData> levelData, const Charactar* charactar)
{
    auto* layer = new InGameScene();
    return autoreleasedIfInit(layer, layer->init(std::move(levelData), charactar));
}

bool InGameScene::init(std::unique_ptr<LevelData> levelData, const Charactar* charactar)
{
    // Later methods dereference both pointers unchecked, so a layer lacking either must not come
    // into being.
    if (!Layer::init() || !levelData || !charactar) return false;
    setName("InGameScene");
    listenForBackKey();
    levelData_ = std::move(levelData);
    // Borrowed, not owned: the bars and the end of the level read it later, so it has to outlive
    // this layer.
    charactar_ = charactar;
    failures_ = 0;
    loadContent();

    const Size visible = Director::getInstance()->getVisibleSize();
    layout_ = InGameLayout::forVisibleSize(visible);
    topNode_ = Node::create();
    addChild(topNode_, TOP_NODE_ORDER);
    addBackground(visible);
    addGameView(visible);
    addBars(visible);
    onGameStart();
    scheduleUpdate();
    SoundManager::getInstance()->playBackgroundMusic(LEVEL_MUSIC, true);
    return true;
}

void InGameScene::listenForBackKey()
{
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        // The flag is set while the time-mode overlay is up, so the back key opens no menu over
        // it.
        if (key == KeyCode::KEY_BACK && !m_id_Control_backKey) onBtnMenu(this);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void InGameScene::addBackground(const Size& visible)
{
    const int map = levelData_->missionIndex;
    if (Sprite* background = Sprite::create(backgroundOf(map))) {
        background->setScale(map == 0 ? 1 : 2);
        // Anchored at the bottom centre, so a picture drawn at double size grows upwards and
        // evenly to both sides, with its lower edge staying on the screen's.
        background->setAnchorPoint(Vec2(0.5f, 0));
        background->setPosition(visible.width / 2, 0);
        addChild(background, BACKGROUND_ORDER);
    }
    // Bands over the margins left and right of a view narrower than the screen.
    const float left = layout_.view.getMinX();
    const float right = visible.width - layout_.view.getMaxX();
    // Side 0 is the left margin, side 1 the right. On a screen 1000 wide with a view from 180 to
    // 820 both are 180 wide; the left band is anchored by its left edge at 0, the right one by its
    // right edge at 1000, so each grows inwards.
    for (int side = 0; side < 2; ++side) {
        const float width = side == 0 ? left : right;
        // A view as wide as the screen leaves a margin of zero, and a wider one a negative margin,
        // which would mirror the band.
        if (width <= 0) continue;
        Sprite* band = Sprite::create("white_pixel.png");
        if (!band) continue;
        band->setOpacity(BAND_OPACITY);
        band->setAnchorPoint(Vec2(static_cast<float>(side), 0));
        band->setPosition(side == 0 ? 0 : visible.width, 0);
        band->setScale(width / band->getContentSize().width, visible.height / band->getContentSize().height);
        addChild(band, BACKGROUND_ORDER);
    }
}

void InGameScene::addGameView(const Size& visible)
{
    view_ = GameView::create(charactar_);
    view_->setContentSize(Size(visible.width, InGameLayout::VIEW_HEIGHT));
    view_->setScale(layout_.scale);
    view_->setPosition(layout_.view.origin);
    addChild(view_, VIEW_ORDER);
    view_->setShowOnTopFunc([this](Node* node, int order) { showOnTop(node, order); });
    view_->setLevelData(*levelData_);
    // The score, progress and energy callbacks use the bars without a check, so they must not fire
    // before addBars has run. Being set after setLevelData, they hear nothing that is reported
    // during that call.
    view_->setScoreChangedCallback([this](int score, int stars) { onScoreChanged(score, stars); });
    view_->setTaskProgressCallback([this](int current) { onTaskProgressChanged(current); });
    view_->setPetEnergyChangedCallback([this](float fraction) { onPetEnergyChanged(fraction); });
    view_->setGameEndCallback([this](bool won, int stars, int score) { onGameEnd(won, stars, score); });
    view_->setPropsInUseCallback([this](Props::PropsType type, bool inUse) {
        // The bar is created after the view, so a report arriving before that is dropped.
        if (bottomBar_) bottomBar_->updatePropsNum(type, inUse);
    });
    view_->setPetSkillTutorialCallback([this] {
        if (bottomBar_) bottomBar_->showPetSkillTut();
    });
    view_->setTaskTutorialCallback([this] { showTaskTutorial(); });
    // This function captures nothing of the scene; the purchase's answer goes straight to the
    // function the view passed in.
    view_->setPurchaseDialog(
        [](GameView::Purchase what, std::function<void(bool)> done) { InGamePurchase::open(what, std::move(done)); });
}

void InGameScene::addBars(const Size& visible)
{
    TopBar::loadContent();
    BottomBar::loadContent();
    const LevelData& level = *levelData_;
    // The thresholds come from the level, but the goal counts come from the view, which must
    // therefore hold the level data already.
    topBar_ = TopBar::create(layout_.topHeight, level.starLevel[0], level.starLevel[1], level.starLevel[2], level.mode,
                             view_->getGoalTotal(), view_->getGoalCurrent());
    topBar_->setAnchorPoint(Vec2(0, 1));
    topBar_->setPosition(0, visible.height);
    addChild(topBar_, BAR_ORDER);
    // The icon only asks for the pet-skill button.
    bottomBar_ = BottomBar::create(layout_.bottomHeight, "skill", charactar_->getType());
    bottomBar_->setAnchorPoint(Vec2(0, 0));
    bottomBar_->setPosition(0, 0);
    addChild(bottomBar_, BAR_ORDER);
    bottomBar_->setMenuCallback([this](Ref* sender) { onBtnMenu(sender); });
    bottomBar_->setRainbowCallback([this](Ref*) { view_->onBtnRainbow(); });
    bottomBar_->setFireballCallback([this](Ref*) { view_->onBtnFireBubble(); });
    bottomBar_->setPetSkillCallback([this](Ref*) { view_->onBtnPetSkill(); });
    bottomBar_->setEnergyTankCallback([this](Ref*) { view_->onBtnPowerTank(); });
}

void InGameScene::showOnTop(Node* node, int order) { topNode_->addChild(node, order); }
void InGameScene::onScoreChanged(int score, int stars) { topBar_->showScore(score, stars); }
void InGameScene::onTaskProgressChanged(int current) { topBar_->showTaskProgress(current); }
void InGameScene::onPetEnergyChanged(float fraction) { bottomBar_->setPetEnergyPercent(fraction); }

// Runs each frame once init has scheduled it, so a start flag set from elsewhere under a page or
// overlay is undone again. The pause menu is not part of the condition, because onBtnMenu clears
// the flag itself.
void InGameScene::update(float)
{
    // The view starts the descent as soon as play begins; a page or the overlay still showing holds it back.
    GameBase* field = view_->getField();
    if (field && field->getDropMode() && field->getIsStartDrop() && (getTutorialPage() || timeOverlay_))
        field->setIsStartDrop(false);
}

TutorialDialog* InGameScene::getTutorialPage() const
{
    // The cast holds because showTutorialPage fills this reference with TutorialDialog objects.
    // The reference stays set while the page closes, so the state decides: a closing page counts
    // as none and no longer holds the field.
    auto* page = static_cast<TutorialDialog*>(tutorialPage_.get());
    return page && page->getState() != DialogLayer::state_closing ? page : nullptr;
}

void InGameScene::onBtnMenu(Ref*)
{
    // No pause menu over another dialog, closing ones included (the back key that closes one is no menu key): over
    // a purchase it would resume the field under it, over a result or failure leaving for the map it would be
    // carried there and report its closing to this scene gone by then.
    if (openDialog_ || !DialogManager::getInstance()->getRunningDialogs().empty() || !view_->getField()) return;
    // When the menu reports its closing, the callback clears openDialog_; until then the check
    // above refuses a second menu.
    DialogLayer* menu = InGameDialogs::showPauseMenu(view_->getField(), [this] { openDialog_ = nullptr; });
    if (!menu) return;
    openDialog_ = menu;
    view_->getField()->setIsStartDrop(false);
}

void InGameScene::dismissOpenDialogs()
{
    if (openDialog_) {
        openDialog_->dismiss(false);
        openDialog_ = nullptr;
    }
}

void InGameScene::resumeFailedGame(int extra)
{
    Shooter* shooter = view_->getShooter();
    Bubble* current = shooter ? shooter->getCurrentBubble() : nullptr;
    // Asked before the view resumes, since the test concerns the shooter's bubble and queue as the
    // lost game left them.
    if (shooter && shooter->getQueue() > 0 && current &&
        (current->getType() == Bubble::bubble_rainbow || current->getType() == Bubble::bubble_fireball))
        bottomBar_->updatePropsNum(Props::props_rainbow, false);
    view_->resumeFailedGame(extra);
    GameBase* field = view_->getField();
    // Only a field in drop mode needs restarting here: the map is checked after the view has
    // resumed, and the descent begins last.
    if (field && field->getDropMode()) {
        field->checkMap();
        field->setIsStartDrop(true);
    }
}
