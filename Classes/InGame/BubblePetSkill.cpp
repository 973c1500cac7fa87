/*
 * Builds a shot bubble that carries a skill: create hands the skill id, level and shot count to
 * init, and the id alone later picks the picture.
 */
#include "InGame/BubblePetSkill.h"

#include <cstdio>

#include "InGame/BubblePictures.h"

using namespace engine;

BubblePetSkill* BubblePetSkill::create(int skillId, int level, int shots)
{
    return createWithInit<BubblePetSkill>(skillId, level, shots);
}

bool BubblePetSkill::init(int skillId, int level, int shots)
{
    // Stored before the base set-up, because createIcon reads the id.
    skillId_ = skillId;
    level_ = level;
    shotsTotal_ = shots;
    shotsLeft_ = shots;
    column_ = -1;
    row_ = -1;
    return Bubble::init(bubble_petskill, -1);
}

Node* BubblePetSkill::createIcon(const Size& size)
{
    if (skillId_ == 1) {
        Sprite* holder = BubblePictures::emptyOfSize(size);
        Sprite* picture = BubblePictures::frame("bubble_petskill_01.png");
        // An anchor below 0.5 shifts the picture right and up by about 3.6% of its own size.
        picture->setAnchorPoint(Vec2(0.4642857f, 0.4642857f));
        BubblePictures::centreOn(holder, picture);
        return holder;
    }
    if (skillId_ < 2 || skillId_ > 5) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "bubble_petskill_%02d.png", skillId_);
    return BubblePictures::frame(name);
}

Node* BubblePetSkill::createCover(const Size&) { return nullptr; }
