#include "app/FieldStage.h"

#include <string>

#include "InGame/ContentCache.h"
#include "InGame/FieldFactory.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
constexpr int SCORING_ORDER = 5;
constexpr int FIELD_ORDER = 6;
} // namespace

void FieldStage::loadContent()
{
    for (const char* sheet : {"ingame/bubbles.plist", "ingame/ingame_effect.plist", "ingame/shooter.plist",
                              "ingame/pets/pet01_effect.plist", "ingame/pets/pet03_effect.plist",
                              "ingame/pets/pet04_effect.plist", "ingame/pets/pet05_effect.plist",
                              "ingame/launcher.plist", "ingame/bucket.plist"})
        cachePlist(sheet);
    struct FrameAnimation {
        const char* name;
        const char* format;
        int first, last;
        float delay;
    };
    const FrameAnimation animations[] = {
        {"shinny_bubble", "bubble_shinning_%02d.png", 1, 7, 0.1f},
        {"cloud_changing", "yunwu_%02d.png", 1, 9, 0.1f},
        {"fireball_bubble", "huoqiu_%02d.png", 1, 6, 0.1f},
        {"bubble_explode", "bubble_explode_%02d.png", 1, 11, 0.05f},
        {"cloud_explode", "pomieyanwu_%02d.png", 1, 4, 0.1f},
        {"blackhole_inhale", "qiubeixiru_%02d.png", 1, 10, 0.1f},
        {"pet05_shandian", "manyu_shandian_%02d.png", 1, 6, 0.1f},
        {"pet05_paopaobaozha", "manyu_paopaobaozha_%02d.png", 1, 6, 0.1f},
        {"bucket_diaoru", "diaoru_%02d.png", 1, 7, 0.1f},
        {"bucket_effervesce", "effervesce_%02d.png", 1, 7, 0.1f},
        {"feitenhuoyan", "feitenhuoyan_%02d.png", 1, 10, 0.1f},
        {"lineblast_explode_a", "baozhaA_%02d.png", 1, 5, 0.1f},
        {"lineblast_explode_b", "baozhaB_%02d.png", 1, 6, 0.1f},
        {"lineblast_lighting_a", "shandianA_%02d.png", 1, 5, 0.1f},
        {"lineblast_lighting_b", "shandianB_%02d.png", 1, 7, 0.1f},
        {"huoqiu_baozha", "kongzhongbaozha_%02d.png", 1, 11, 0.1f},
        {"pet01_baozha", "baopohou_baozha_%02d.png", 1, 10, 0.1f},
        {"pet01_paohuo", "baopohou_paohuo_%02d.png", 1, 5, 0.1f},
        {"pet01_xuli", "baopohou_xuli_%02d.png", 1, 5, 0.1f},
        {"pet03_fashe", "jiguangtu_jiguangfashe_%02d.png", 1, 10, 0.1f},
        {"pet03_danzhaodian", "jiguangtu_danzhaodian_%02d.png", 1, 5, 0.1f},
        {"pet03_jiguang", "jiguangtu_jiguang_%02d.png", 1, 8, 0.1f},
        {"pet04_baozha", "toubingche_baozha_%02d.png", 1, 5, 0.1f},
        {"pet04_fashe", "toubingche_fashe_%02d.png", 1, 12, 0.1f},
        {"pet04_tiaodan", "toubingche_tiaodan_%02d.png", 1, 7, 0.1f},
        {"pet04_zhuangji", "toubingche_zhuangji_%02d.png", 1, 7, 0.1f},
        {"pet05_fashe", "manyu_fashe_%02d.png", 1, 7, 0.1f},
        {"rainbow_guanghuan", "rainbow_guanghuan_%02d.png", 1, 8, 0.08f},
        {"jinengjiazai", "jinengjiazai_%02d.png", 1, 8, 0.05f},
        {"shanliang", "shanliang_%02d.png", 1, 10, 0.07f},
        {"paotaixuli", "paotaixuli_%02d.png", 1, 10, 0.07f},
        {"roof_star", "dingbuxingxing_%02d.png", 1, 5, 0.2f},
    };
    for (const FrameAnimation& a : animations) cacheAnimationWithSpriteFrameNames(a.name, a.format, a.first, a.last, a.delay);
    for (const char* name : {"cangshu", "tuzi", "songshu", "xiaohuaizhu", "houzipaopao", "fasheqi", "shengjitishi", "houzi",
                             "kapian"})
        ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("ingame/") + name + "/" + name + ".ExportJson");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("ingame/combo/combo.json");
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
    return stage;
}
