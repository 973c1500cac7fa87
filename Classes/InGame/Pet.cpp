/*
 * Chooses a pet's figure by kind and plays its movements according to one flag, which enterShoot
 * sets and init clears. Before that the pet idles and can dance; afterwards the dance is refused
 * and each shot ends in the shooting idle. One-off movements hand over to an idle through their
 * end callback.
 */
#include "InGame/Pet.h"

using namespace engine;

namespace {
const char* const IDLE = "daiji";
const char* const SHOOTING_IDLE = "shejidaiji";

struct PetLook {
    const char* file;
    const char* skeleton;
    float scale;
    Vec2 offset;
};

const PetLook& lookOf(int kind)
{
    static const PetLook looks[] = {
        {"ingame/pets/zhadanhou.json", "zhadanhou", 1.429f, Vec2(39, 10)},
        {"ingame/pets/dishu.json", "dishu", 1.489f, Vec2(17, -115)},
        {"ingame/pets/tuzijun.json", "tuzijun", 0.916f, Vec2(6, 20)},
        {"ingame/pets/beijixiong.json", "beijixiong", 1.347f, Vec2(22, -145)},
        {"ingame/pets/dianman.json", "dianman", 1.0f, Vec2(25, -136)},
    };
    // The table counts from 0, so kind 5 reads entry 4.
    return kind >= 2 && kind <= 5 ? looks[kind - 1] : looks[0];
}
} // namespace

Pet* Pet::create(int kind, int level, int skillCharge, int fourth)
{
    return createWithInit<Pet>(kind, level, skillCharge, fourth);
}

bool Pet::init(int kind, int level, int skillCharge, int fourth)
{
    if (!Node::init()) return false;
    kind_ = kind;
    level_ = level;
    skillCharge_ = skillCharge;
    fourth_ = fourth;
    shooting_ = 0;
    const PetLook& look = lookOf(kind);
    // A figure that fails to load only skips the idle movement; init still succeeds.
    if (addFigure(look.file, look.skeleton, look.offset, look.scale, look.scale)) playMovement(IDLE);
    return true;
}

void Pet::enterIdle() { playMovement(shooting_ == 1 ? SHOOTING_IDLE : IDLE); }

void Pet::enterShoot()
{
    // A repeated call would replay the preparation.
    if (shooting_ == 1) return;
    shooting_ = 1;
    playMovement("shejizhunbei", [this] { playMovement(SHOOTING_IDLE); });
}

void Pet::doShoot()
{
    if (shooting_ != 1) return;
    playMovement("sheji", [this] { playMovement(SHOOTING_IDLE); });
}

void Pet::doFever()
{
    if (shooting_ == 1) return;
    playMovement("daiji2", [this] {
        // The shooting pose may have begun during the dance, and its movements must not be
        // replaced.
        if (shooting_ != 1) enterIdle();
    });
}
