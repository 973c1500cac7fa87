// The layout reader on any bytes: no crash, and every widget tree it returns can be searched and animated.
#include <cstdint>
#include <string>

#include "engine/base/base.h"
#include "engine/ui/ui.h"

using namespace engine;
using namespace engine::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (Log::setStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (Widget* root = LayoutReader::widgetFromJsonString(text, "fuzz.json")) {
        Helper::seekWidgetByPath(root, "a/b/c");
        auto* manager = ActionManagerEx::getInstance();
        for (const char* name : {"dakai", "daiji", "Animation0"}) {
            ActionObject* a = manager->getActionByName("fuzz.json", name);
            if (a) a->play([] {});
        }
        manager->releaseActions("fuzz.json");
    }
    AutoreleasePool::current().drain();
    return 0;
}
