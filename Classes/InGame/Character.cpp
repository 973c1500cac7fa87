/*
 * Shows the player's figure and moves it between idling and cheering. init picks file, skeleton
 * and offset by kind and starts the idle movement; each cheer then plays once and returns to idle
 * through its end callback. A figure that cannot be added does not make init fail.
 */
#include "InGame/Character.h"

#include "services/GameRandom.h"

using namespace engine;

namespace {
const char* const IDLE = "daiji";

struct CharacterLook {
    const char* file;
    const char* skeleton;
    Vec2 offset;
};

const CharacterLook& lookOf(int kind)
{
    static const CharacterLook apronMom{"ingame/characters/weiqunmamayo/weiqunmamayo.ExportJson", "weiqunmamayo",
                                        Vec2(0, -115)};
    static const CharacterLook littleHeadDad{"ingame/characters/xiaotoubaba/xiaotoubaba.ExportJson", "xiaotoubaba",
                                             Vec2(0, -165)};
    static const CharacterLook bigHead{"ingame/characters/datou/datou.ExportJson", "datou", Vec2(0, 0)};
    // Kinds other than 2 and 3 fall through to the last look, so an unknown kind still gets a
    // figure.
    return kind == 2 ? apronMom : kind == 3 ? littleHeadDad : bigHead;
}
} // namespace

Character* Character::create(int kind, int level, int energy, int fourth)
{
    return createWithInit<Character>(kind, level, energy, fourth);
}

bool Character::init(int kind, int level, int, int fourth)
{
    if (!Node::init()) return false;
    kind_ = kind;
    level_ = level;
    fourth_ = fourth;
    const CharacterLook& look = lookOf(kind);
    // The figures face right; the character looks at the launcher.
    if (addFigure(look.file, look.skeleton, look.offset, -1, 1)) playMovement(IDLE);
    return true;
}

void Character::doShoot() { cheer(GameRandom::pick(2) == 1 ? "qingzhu2" : "qingzhu1"); }

void Character::playAnimQingZhu1() { cheer("qingzhu1"); }

void Character::playAnimQingZhu2() { cheer("qingzhu2"); }

void Character::cheer(const char* movement)
{
    // The callback captures this, so it must not outlive the character.
    playMovement(movement, [this] { playMovement(IDLE); });
}
