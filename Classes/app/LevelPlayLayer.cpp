#include "app/LevelPlayLayer.h"

#include "InGame/InGameLayout.h"
#include "InGame/LevelLoader.h"
#include "app/FieldStage.h"
#include "state/CharactarManager.h"

using namespace engine;

namespace {
constexpr int VIEW_ORDER = 1;
constexpr int BAR_ORDER = 7;
const Color4B BAR_COLOUR(20, 28, 60, 200);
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

    const InGameLayout layout = InGameLayout::forVisibleSize(visible);
    LayerColor* top = LayerColor::create(BAR_COLOUR, visible.width, layout.topHeight);
    top->setPosition(0, visible.height - layout.topHeight);
    addChild(top, BAR_ORDER);
    status_ = Label::createWithSystemFont("", "Arial", 22);
    status_->setAnchorPoint(Vec2(0, 0.5f));
    status_->setPosition(16, layout.topHeight / 2);
    top->addChild(status_);
    addChild(LayerColor::create(BAR_COLOUR, visible.width, layout.bottomHeight), BAR_ORDER);

    std::unique_ptr<LevelData> level = LevelLoader::load(levelNumber, levelFile);
    // A level of the level file is no campaign stage: no stage's tutorial may take over the touches.
    level->stageIndex = -1;
    view_ = GameView::create(CharactarManager::getInstance()->getCharactar(charactar_datou));
    view_->setContentSize(Size(visible.width, InGameLayout::VIEW_HEIGHT));
    view_->setScale(layout.scale);
    view_->setPosition(layout.view.origin);
    addChild(view_, VIEW_ORDER);
    view_->setShowOnTopFunc([this](Node* node, int order) { addChild(node, BAR_ORDER + 1 + order); });
    view_->setScoreChangedCallback([this](int, int) { showStatus(); });
    view_->setTaskProgressCallback([this](int) { showStatus(); });
    view_->setGameEndCallback([this](bool won, int stars, int score) {
        log("level %d %s: %d stars, score %d, task %d/%d, %d shots fired", levelNumber_, won ? "won" : "lost", stars,
            score, view_->getGoalCurrent(), view_->getGoalTotal(), view_->getShooter()->getShotsLaunched());
        showStatus();
    });
    view_->setLevelData(*level);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event*) {
        if (key == KeyCode::KEY_TAB) view_->getShooter()->onBtnSwitchBubble();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    showStatus();
    return true;
}

void LevelPlayLayer::showStatus()
{
    char text[96];
    std::snprintf(text, sizeof text, "Level %d   Score %d   %d stars   Task %d/%d", levelNumber_, view_->getScore(),
                  view_->getStar(), view_->getGoalCurrent(), view_->getGoalTotal());
    status_->setString(text);
}
