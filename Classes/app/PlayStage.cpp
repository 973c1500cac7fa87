#include "app/PlayStage.h"

#include "InGame/InGameLayout.h"
#include "app/FieldStage.h"
#include "ui/TutorialTipLayer.h"

using namespace engine;

namespace {
// Effects the game asks to show on top go over the view, as the scene's top node holds them.
constexpr int TOP_ORDER = 10;
} // namespace

const Size PlayStage::SCREEN(640, 1138);

GameView* PlayStage::build(Node* parent, const LevelData& level, const Charactar* character)
{
    FieldStage::loadContent();
    TutorialTipLayer::loadContent();
    const InGameLayout layout = InGameLayout::forVisibleSize(SCREEN);
    GameView* view = GameView::create(character);
    view->setContentSize(Size(SCREEN.width, InGameLayout::VIEW_HEIGHT));
    view->setScale(layout.scale);
    view->setPosition(layout.view.origin);
    parent->addChild(view);
    view->setShowOnTopFunc([parent](Node* node, int order) { parent->addChild(node, TOP_ORDER + order); });
    view->setLevelData(level);
    return view;
}
