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

const CharactarLook LOOKS[] = {
    {"weiqun", "weiqun_%d_%d", "ingame/characters/weiqunmamayo/weiqunmamayo.ExportJson", "weiqunmamayo"},
    {"datou", "datou_%d_%d", "ingame/characters/datou/datou.ExportJson", "datou"},
    {"xiaotou", "xiaotou_%d_%d", "ingame/characters/xiaotoubaba/xiaotoubaba.ExportJson", "xiaotoubaba"},
};

const int MAX_LEVEL = 3;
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
    level_ = std::clamp(settings_->getLevelOfCharactar(type_), 1, MAX_LEVEL);
    unlocked_ = settings_->getLockStatusOfCharactar(type_) != 0;
}

std::string Charactar::getDesc(int level, int line) const
{
    if (level < 1 || level > MAX_LEVEL || line < 0 || line > 1) return "";
    return descs_[static_cast<size_t>(level - 1)][static_cast<size_t>(line)];
}

void Charactar::unlock()
{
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
    if ((level == 2 || level == 3) && level > level_) level_ = level;
}

void Charactar::persist() { settings_->setLevelOfCharactar(type_, level_); }
