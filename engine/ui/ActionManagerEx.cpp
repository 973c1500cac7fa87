/*
 * Keeps the animations of loaded layout files in one table and plays or stops them by file and
 * animation name. Every access goes through keyOf, so a path and its bare file name reach the same
 * entry. The table shares ownership of the animations, and replacing or releasing an entry stops
 * them first.
 */
#include "engine/ui/ActionManagerEx.h"

#include "engine/base/Log.h"

namespace engine::ui {

ActionManagerEx* ActionManagerEx::getInstance()
{
    static ActionManagerEx instance;
    return &instance;
}

// "ui/main.json" and "main.json" both give "main.json", so files of the same name in different
// folders share one entry.
std::string ActionManagerEx::keyOf(const std::string& file)
{
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

void ActionManagerEx::registerLayoutAnimations(const std::string& file, Widget* root,
                                               const std::vector<LayoutAnimationData>& list)
{
    // Comes before the check, so reading a file again with an empty list still stops its old
    // animations.
    releaseActions(file);
    if (list.empty() || !root) return;
    std::vector<RefPtr<ActionObject>> objects;
    for (const LayoutAnimationData& data : list)
        if (ActionObject* object = ActionObject::create(data, root)) objects.emplace_back(object);
    byFile_[keyOf(file)] = std::move(objects);
}

ActionObject* ActionManagerEx::getActionByName(const std::string& file, const std::string& name) const
{
    auto found = byFile_.find(keyOf(file));
    if (found == byFile_.end()) return nullptr;
    // With duplicate names the first registered one wins.
    for (const RefPtr<ActionObject>& object : found->second)
        if (object->getName() == name) return object.get();
    return nullptr;
}

ActionObject* ActionManagerEx::playActionByName(const std::string& file, const std::string& name)
{
    return playActionByName(file, name, nullptr);
}

ActionObject* ActionManagerEx::playActionByName(const std::string& file, const std::string& name,
                                                std::function<void()> onEnd)
{
    ActionObject* object = getActionByName(file, name);
    if (!object) {
        log("ActionManagerEx: no animation %s in %s", name.c_str(), file.c_str());
        return nullptr;
    }
    object->play(std::move(onEnd));
    return object;
}

ActionObject* ActionManagerEx::playActionByName(const std::string& file, const std::string& name, float unitTime,
                                                std::function<void()> onEnd)
{
    // A missing animation is passed over here and logged by the call below.
    if (ActionObject* object = getActionByName(file, name)) object->setUnitTime(unitTime);
    return playActionByName(file, name, std::move(onEnd));
}

ActionObject* ActionManagerEx::stopActionByName(const std::string& file, const std::string& name)
{
    ActionObject* object = getActionByName(file, name);
    if (object) object->stop();
    return object;
}

void ActionManagerEx::releaseActions(const std::string& file)
{
    auto found = byFile_.find(keyOf(file));
    if (found == byFile_.end()) return;
    // Out of the table first: a stop must not find the file half released.
    std::vector<RefPtr<ActionObject>> objects = std::move(found->second);
    // The name passed in may be the key inside this entry, as it is from releaseAllActions, so it
    // must not be read after the erase.
    byFile_.erase(found);
    for (RefPtr<ActionObject>& object : objects) object->stop();
}

void ActionManagerEx::releaseAllActions()
{
    while (!byFile_.empty()) releaseActions(byFile_.begin()->first);
}

bool ActionManagerEx::hasActions(const std::string& file) const { return byFile_.count(keyOf(file)) != 0; }

} // namespace engine::ui
