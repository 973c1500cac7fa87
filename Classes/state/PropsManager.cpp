/*
 * Serves the props' records and counts. The settings are the only source for counts: each read
 * fetches from them and each change is saved there, so the count in a record is only as fresh as
 * the last getPropsByType call.
 */
#include "state/PropsManager.h"

#include <algorithm>

#include "state/GameSettings.h"

PropsManager* PropsManager::getInstance()
{
    static PropsManager* instance = new PropsManager(nullptr);
    return instance;
}

PropsManager::PropsManager(GameSettings* settings) : settings_(settings)
{
    // Filled in type order from 0, which lets getPropsByType use the type as the index.
    for (int type = Props::props_rainbow; type <= Props::props_tank; ++type)
        props_.push_back(Props::make(static_cast<Props::PropsType>(type)));
}

GameSettings* PropsManager::settings()
{
    if (!settings_) settings_ = GameSettings::getInstance();
    return settings_;
}

int PropsManager::getOnePropsNumber(int type)
{
    std::string key = props_type_cv2_key_str(type);
    return key.empty() ? 0 : settings()->getIntForKey(key);
}

Props* PropsManager::getPropsByType(int type)
{
    // The key test doubles as the bounds check for props_.
    if (props_type_cv2_key_str(type).empty()) return nullptr;
    Props& props = props_[static_cast<size_t>(type)];
    props.count = getOnePropsNumber(type);
    return &props;
}

int PropsManager::consumeOneProps(int type)
{
    int count = getOnePropsNumber(type);
    // A result of 0 means either that the last prop was used or that there was none; callers that
    // need the difference must read the count first.
    if (count <= 0) return 0;
    settings()->setIntForKey(props_type_cv2_key_str(type), count - 1, true);
    return count - 1;
}

int PropsManager::gainProps(int type, int n, int /*source*/)
{
    std::string key = props_type_cv2_key_str(type);
    if (key.empty()) return 0;
    // A negative n takes props away: 2 owned and n = -5 gives 0.
    int count = std::max(0, getOnePropsNumber(type) + n);
    settings()->setIntForKey(key, count, true);
    return count;
}
