/*
 * Finds a prop's name, icon and count key in one table indexed by the type's number, so the rows
 * of LOOKS must keep the order of the PropsType values. The range check in known comes before each
 * lookup.
 */
#include "state/Props.h"

#include "services/LanguageUtil.h"

namespace {
struct PropsLook {
    const char* nameKey;
    const char* icon;
    const char* countKey;
};

const PropsLook LOOKS[] = {
    {"props_rainbow", "props_rainbow.png", "KEY1007"},
    {"props_fireball", "props_fireball.png", "KEY1008"},
    {"props_tank", "props_tank.png", "KEY1009"},
};

bool known(int type) { return type >= Props::props_rainbow && type <= Props::props_tank; }
} // namespace

Props Props::make(PropsType type)
{
    Props props;
    props.type = type;
    // An unknown type comes back with its number set but with an empty name and icon.
    if (!known(type)) return props;
    props.name = LanguageUtil::getInstance()->getLocalizedString(LOOKS[type].nameKey);
    props.icon = LOOKS[type].icon;
    return props;
}

std::string props_type_cv2_key_str(int type) { return known(type) ? LOOKS[type].countKey : ""; }
