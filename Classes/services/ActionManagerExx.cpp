#include "services/ActionManagerExx.h"

#include <utility>

namespace {
ActionManagerExx::ReleaseHook& releaseHook()
{
    static ActionManagerExx::ReleaseHook hook;
    return hook;
}
} // namespace

void ActionManagerExx::releaseActionsByJsonName(const std::string& fileName)
{
    if (releaseHook()) releaseHook()(fileName);
}

void ActionManagerExx::setReleaseHook(ReleaseHook hook) { releaseHook() = std::move(hook); }
