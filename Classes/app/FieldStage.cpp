/*
 * Sets up a level's field without the full game screen: loadContent readies the art, createScene
 * gives a scene with the physics world, and build stacks the bucket area and the field in one
 * view. Everything inside the view uses its coordinates, so callers can place their own nodes by
 * launchPoint().
 */
#include "app/FieldStage.h"

#include <string>

#include "InGame/InGameScene.h"
#include "InGame/FieldFactory.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
constexpr int SCORING_ORDER = 5;
constexpr int FIELD_ORDER = 6;
} // namespace

void FieldStage::loadContent()
{
    InGameScene::loadContent();
    for (const std::string& file : Spider::animationFiles(SPIDER_KIND))
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("ingame/dangerLine/weixianxian.ExportJson");
}

Scene* FieldStage::createScene()
{
    Scene* scene = Scene::createWithPhysics();
    Scoring::setUpWorld(scene->getPhysicsWorld());
    return scene;
}

Vec2 FieldStage::launchPoint()
{
    // The bucket height is 122 - 68 + 70 = 124, so the point lies at 926 - 124 = 802, less 8 radii
    // and 9 row heights.
    return Vec2(VIEW_WIDTH / 2, VIEW_HEIGHT - (8 * Bubble::BUBBLE_RADIO + 9 * Bubble::LINE_HEIGHT) - BUCKET_HEIGHT);
}

FieldStage FieldStage::build(Node* parent, int z, const LevelData& level)
{
    FieldStage stage;
    stage.view = Node::create();
    stage.view->setContentSize(Size(VIEW_WIDTH, VIEW_HEIGHT));
    stage.view->setPosition(0, VIEW_Y);
    parent->addChild(stage.view, z);
    stage.scoring = Scoring::create(SPIDER_KIND, fieldRect(), BUCKET_HEIGHT);
    stage.view->addChild(stage.scoring, SCORING_ORDER);
    stage.field = FieldFactory::create(level.mode, launchPoint(), fieldRect());
    stage.view->addChild(stage.field, FIELD_ORDER);
    stage.field->setLevelData(level);
    stage.field->setScoring(stage.scoring);
    // These are plain pointers: they stay good only while the node tree under parent keeps the
    // nodes.
    return stage;
}
