/*
 * Hands a layout file's name to the engine's shared editor-animation manager for release.
 */
#include "services/ActionManagerExx.h"

#include "engine/ui/ui.h"

void ActionManagerExx::releaseActionsByJsonName(const std::string& fileName)
{
    engine::ui::ActionManagerEx::getInstance()->releaseActions(fileName);
}
