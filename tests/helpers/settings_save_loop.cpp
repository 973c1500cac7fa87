// Saves the settings store in a loop until it is killed; the settings crash test runs it as a child process.
// Usage: settings_save_loop WRITABLE_DIR PROGRESS_FILE
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "SettingsSaveLoop.h"
#include "SharedProgress.h"
#include "engine/core/core.h"
#include "state/JsonConfigMan.h"

namespace {
// Answers for keys the store does not hold, so in a new store the counter starts from 0.
class PlainDefaults : public JsonConfigObserver {
public:
    void jsonConfigInited(InitResult) override {}
    int defaultIntValForKey(const std::string&) override { return 0; }
    float defaultFloatValForKey(const std::string&) override { return 0; }
    bool defaultBoolValForKey(const std::string&) override { return false; }
    double defaultDoubleValForKey(const std::string&) override { return 0; }
    std::string defaultStringValForKey(const std::string&) override { return ""; }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_save_loop WRITABLE_DIR PROGRESS_FILE\n");
        return 2;
    }
    auto* progress = mapSharedProgress<SaveLoopProgress>(argv[2], false);
    if (!progress) return 3;

    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    // Declared before the store, so the observer whose address is passed to init outlives it.
    PlainDefaults defaults;
    JsonConfigMan store;
    store.init(&defaults);
    // Counting goes on from the stored value, so a restarted child never goes back to lower
    // numbers.
    int value = store.getIntForKey(kSaveLoopCounterKey);
    progress->loaded.store(1);
    for (;;) {
        ++value;
        // started is written before the save and returned after it. A child killed during save 8
        // leaves started at 8 and returned at 7, so the stored counter can be checked against
        // both.
        progress->started.store(value);
        store.setStringForKey(kSaveLoopPayloadKey, saveLoopPayload(value), false);
        // Only this call asks for a save, so payload and counter go out together.
        store.setIntForKey(kSaveLoopCounterKey, value, true);
        progress->returned.store(value);
    }
}
