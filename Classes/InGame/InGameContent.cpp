// The content every level shows, loaded once per scene (loading twice only refreshes the caches).
#include "InGame/InGameScene.h"

#include "InGame/ContentCache.h"
#include "engine/armature/armature.h"

using namespace engine;

namespace {
// One row describes a run of numbered frames: {"shinny_bubble", "bubble_shinning_%02d.png", 1, 7,
// 0.1f} stands for bubble_shinning_01.png up to bubble_shinning_07.png.
struct FrameAnimation {
    // The key the animation is cached under. Effects ask for it by this exact text, as
    // createLightBeams does with "shanliang", so a renamed row must be renamed at its users too.
    const char* name;
    // A printf pattern with one integer slot. The padding has to match the sheet's frame names:
    // %02d turns 1 into 01, while the two rows with plain %d give names such as
    // shang-tab-d-t1.png.
    const char* format;
    // The range must agree with the frames drawn in the sheets; adding a frame to a sheet changes
    // nothing until last is raised.
    int first, last;
    // Seconds per frame, so the ten frames of "shanliang" at 0.07 play for about 0.7 seconds.
    float delay;
};

// The launcher's own flashes ("rainbow_guanghuan", "jinengjiazai", "shanliang", "paotaixuli") are drawn with more
// frames under names of their own; they play as drawn.
const FrameAnimation ANIMATIONS[] = {
    {"shinny_bubble", "bubble_shinning_%02d.png", 1, 7, 0.1f},
    {"bubble_explode", "bubble_explode_%02d.png", 1, 11, 0.05f},
    {"cloud_changing", "yunwu_%02d.png", 1, 9, 0.1f},
    {"cloud_explode", "pomieyanwu_%02d.png", 1, 4, 0.1f},
    {"bucket_diaoru", "diaoru_%02d.png", 1, 7, 0.1f},
    {"bucket_effervesce", "effervesce_%02d.png", 1, 7, 0.1f},
    {"bucket_lightbeam", "lightbeam_%02d.png", 1, 3, 0.1f},
    {"lineblast_explode_a", "baozhaA_%02d.png", 1, 5, 0.1f},
    {"lineblast_explode_b", "baozhaB_%02d.png", 1, 6, 0.1f},
    {"lineblast_lighting_a", "shandianA_%02d.png", 1, 5, 0.1f},
    {"lineblast_lighting_b", "shandianB_%02d.png", 1, 7, 0.1f},
    {"blackhole_inhale", "qiubeixiru_%02d.png", 1, 10, 0.1f},
    {"shanliang", "shanliang_%02d.png", 1, 10, 0.07f},
    {"paotaixuli", "paotaixuli_%02d.png", 1, 10, 0.07f},
    {"fireball_bubble", "huoqiu_%02d.png", 1, 6, 0.1f},
    {"huoqiu_baozha", "kongzhongbaozha_%02d.png", 1, 11, 0.1f},
    {"rainbow_guanghuan", "rainbow_guanghuan_%02d.png", 1, 8, 0.08f},
    {"roof_star", "dingbuxingxing_%02d.png", 1, 5, 0.2f},
    {"xingxingdedao", "xingxingdedao_%02d.png", 1, 7, 0.1f},
    {"xingxingdedao2", "xingxingdedao2_%02d.png", 1, 4, 0.1f},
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
    {"pet05_paopaobaozha", "manyu_paopaobaozha_%02d.png", 1, 6, 0.1f},
    {"pet05_shandian", "manyu_shandian_%02d.png", 1, 6, 0.1f},
    {"progress_shinning", "shang-tab-d-t%d.png", 1, 5, 0.1f},
    {"petskill_shinning", "shang-tab1-t%d.png", 1, 8, 0.1f},
    {"feitenhuoyan", "feitenhuoyan_%02d.png", 1, 10, 0.1f},
    {"jinengjiazai", "jinengjiazai_%02d.png", 1, 8, 0.05f},
};

// Every frame name built from the table above has to come from a sheet that is already cached, so
// a new animation may need its sheet added here as well.
const char* const SHEETS[] = {
    "ingame/ingame_effect.plist", "ingame/bubbles.plist",          "ingame/bubble_card.plist",
    "ingame/shooter.plist",       "ingame/ingame_ui.plist",        "ingame/bucket.plist",
    "ingame/pets/pet01_effect.plist", "ingame/pets/pet03_effect.plist", "ingame/pets/pet04_effect.plist",
    "ingame/pets/pet05_effect.plist", "ingame/daoju/daoju.plist",  "ingame/dangerLine/weixianxian0.plist",
    // The launcher's own sheet.
    "ingame/launcher.plist",
};

// Skeleton files are registered by path and do not draw on the frame table; an armature has to be
// listed here, or registered elsewhere, before it is created by name.
const char* const SKELETONS[] = {
    "ingame/cangshu/cangshu.ExportJson",     "ingame/tuzi/tuzi.ExportJson",
    "ingame/songshu/songshu.ExportJson",     "ingame/xiaohuaizhu/xiaohuaizhu.ExportJson",
    "ingame/houzipaopao/houzipaopao.ExportJson", "ingame/houzi/houzi.ExportJson",
    "ingame/fever/fever_front.ExportJson",   "ingame/combo/combo.json",
    "ingame/kapian/kapian.ExportJson",       "ingame/nuqi/nuqi.ExportJson",
    "ingame/fasheqi/fasheqi.ExportJson",     "ingame/updateBtn/shengjitishi.ExportJson",
    "ui/rotateGuide/zhuandongzhishi.ExportJson",
};
} // namespace

void InGameScene::loadContent()
{
    // Sheets go first because the animations in the next step look their frames up by name in the
    // sprite frame cache; in the other order the names would not be found on a first load.
    for (const char* sheet : SHEETS) cachePlist(sheet);
    for (const FrameAnimation& a : ANIMATIONS) cacheAnimationWithSpriteFrameNames(a.name, a.format, a.first, a.last, a.delay);
    for (const char* file : SKELETONS) ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
}
