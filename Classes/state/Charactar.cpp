/*
 * Joins the fixed look of a character type with the progress the settings store keeps for it. The
 * constructor copies texts, file names, level and lock into members, so the getters do not go back
 * to the store; unlock, upgrade() and persist write to it. The play methods act on the figure that
 * armature() made last and do nothing without one.
 */
#include "state/Charactar.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "services/LanguageUtil.h"
#include "state/GameSettings.h"

namespace {
struct CharactarLook {
    const char* nameKey;
    const char* descFormat;
    const char* animationFile;
    const char* skeleton;
};

// Indexed by character type, so the order must follow CharactarType.
const CharactarLook LOOKS[] = {
    {"weiqun", "weiqun_%d_%d", "ingame/characters/weiqunmamayo/weiqunmamayo.ExportJson", "weiqunmamayo"},
    {"datou", "datou_%d_%d", "ingame/characters/datou/datou.ExportJson", "datou"},
    {"xiaotou", "xiaotou_%d_%d", "ingame/characters/xiaotoubaba/xiaotoubaba.ExportJson", "xiaotoubaba"},
};

const int MAX_LEVEL = 3;
const char* const IDLE = "daiji";
} // namespace

Charactar::Charactar(int type, GameSettings* settings) : type_(std::clamp(type, 0, 2)), settings_(settings)
{
    assert(type >= 0 && type <= 2);
    assert(settings_);
    const CharactarLook& look = LOOKS[type_];
    LanguageUtil* texts = LanguageUtil::getInstance();
    name_ = texts->getLocalizedString(look.nameKey);
    for (int level = 1; level <= MAX_LEVEL; ++level) {
        for (int line = 0; line < 2; ++line) {
            char key[32];
            std::snprintf(key, sizeof key, look.descFormat, level, line);
            descs_[static_cast<size_t>(level - 1)][static_cast<size_t>(line)] = texts->getLocalizedString(key);
        }
    }
    animationFile_ = look.animationFile;
    skeletonName_ = look.skeleton;
    // A stored level outside 1 to 3 is pulled into range for this object; the store keeps what it
    // had.
    level_ = std::clamp(settings_->getLevelOfCharactar(type_), 1, MAX_LEVEL);
    unlocked_ = settings_->getLockStatusOfCharactar(type_) != 0;
}

Charactar::~Charactar()
{
    // The figure may stay on a scene a while longer: it must not call back into a character that is gone.
    if (armature_) armature_->getAnimation()->setMovementEventCallFunc(nullptr);
}

std::string Charactar::getDesc(int level, int line) const
{
    if (level < 1 || level > MAX_LEVEL || line < 0 || line > 1) return "";
    return descs_[static_cast<size_t>(level - 1)][static_cast<size_t>(line)];
}

void Charactar::unlock()
{
    // Set before the store is written, because that write calls the key's watchers, who then see
    // the character unlocked.
    unlocked_ = true;
    settings_->setLockStatusOfCharactar(type_, 1);
}

void Charactar::upgrade()
{
    if (level_ >= MAX_LEVEL) return;
    ++level_;
    persist();
}

void Charactar::upgrade(int level)
{
    // From level 1, upgrade(2) gives 2 and leaves 1 in the store; a following upgrade() saves 3.
    if ((level == 2 || level == 3) && level > level_) level_ = level;
}

void Charactar::persist() { settings_->setLevelOfCharactar(type_, level_); }

engine::Armature* Charactar::armature()
{
    // Every add counts with the file manager, so a file unloaded elsewhere is simply read again.
    if (!engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(animationFile_)) return nullptr;
    // The play methods no longer reach an earlier figure from here on; a null result makes them do
    // nothing.
    armature_ = engine::Armature::create(skeletonName_);
    return armature_.get();
}

void Charactar::playAwaitAnim()
{
    if (armature_) armature_->getAnimation()->play(IDLE, -1, 1);
}

void Charactar::playKaiJiAnim(bool backToIdle) { playCheer("qingzhu1", 0, backToIdle); }

void Charactar::playAnim2(bool backToIdle) { playCheer("qingzhu2", 1, backToIdle); }

void Charactar::playCheer(const char* movement, int loop, bool backToIdle)
{
    if (!armature_) return;
    engine::ArmatureAnimation* animation = armature_->getAnimation();
    // Without the way back a cheer keeps going; an earlier celebration's callback must not cut it short.
    if (backToIdle) {
        animation->setMovementEventCallFunc([this](engine::Armature* a, engine::MovementEventType type,
                                                   const std::string& name) { playActionAnim(a, type, name); });
    } else {
        animation->setMovementEventCallFunc(nullptr);
    }
    animation->play(movement, -1, loop);
}

void Charactar::playActionAnim(engine::Armature* armature, engine::MovementEventType type,
                               const std::string& movement)
{
    // START is ignored, or the cheer would be replaced as it begins. Idle is ignored because the
    // callback stays installed and would restart idle after each round.
    if (!armature || type == engine::MovementEventType::START || movement == IDLE) return;
    armature->getAnimation()->play(IDLE, -1, 1);
}

void Charactar::stopAnim()
{
    if (armature_) armature_->getAnimation()->stop();
}
