#include "app/FieldStage.h"

#include "InGame/GameModeClassic.h"

using namespace engine;

namespace {
constexpr int SCORING_ORDER = 5;
constexpr int FIELD_ORDER = 6;
} // namespace

Vec2 FieldStage::launchPoint()
{
    return Vec2(VIEW_WIDTH / 2, VIEW_HEIGHT - (8 * Bubble::BUBBLE_RADIO + 9 * Bubble::LINE_HEIGHT) - BUCKET_HEIGHT);
}

FieldStage FieldStage::build(Node* parent, int z, const LevelData& level)
{
    FieldStage stage;
    stage.view = Node::create();
    stage.view->setContentSize(Size(VIEW_WIDTH, VIEW_HEIGHT));
    stage.view->setPosition(0, VIEW_Y);
    parent->addChild(stage.view, z);
    stage.scoring = Scoring::create(fieldRect(), BUCKET_HEIGHT);
    stage.view->addChild(stage.scoring, SCORING_ORDER);
    // Every mode plays on the classic field until the save and wheel fields exist.
    stage.field = GameModeClassic::create(launchPoint(), fieldRect());
    stage.view->addChild(stage.field, FIELD_ORDER);
    stage.field->setLevelData(level);
    stage.field->setScoring(stage.scoring);
    return stage;
}
