// The settings loader on hostile files. The first byte picks the form: odd, the rest is the deciphered text the
// parser sees (enciphered here so the loader turns it back); even, the rest is the raw file. Bit 1 also leaves the
// same bytes as a temporary file of an interrupted save. Whatever loads must save and load again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"
#include "state/JsonConfigMan.h"
#include "state/SaveFileCipher.h"
#include "state/SettingsKeys.h"

namespace {

class PlainDefaults : public JsonConfigObserver {
public:
    InitResult result = result_loaded;
    void jsonConfigInited(InitResult r) override { result = r; }
    int defaultIntValForKey(const std::string&) override { return 0; }
    float defaultFloatValForKey(const std::string&) override { return 0; }
    bool defaultBoolValForKey(const std::string&) override { return false; }
    double defaultDoubleValForKey(const std::string&) override { return 0; }
    std::string defaultStringValForKey(const std::string&) override { return ""; }
};

const std::string& folder()
{
    static const std::string dir = [] {
        char name[] = "/tmp/fuzz-settings-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        engine::Log::setStderr(false);
        engine::FileUtils::getInstance()->setWritablePath(name);
        return engine::FileUtils::getInstance()->getWritablePath();
    }();
    return dir;
}

void readEverything(JsonConfigMan& store, const std::string& key)
{
    store.getBoolForKey(key);
    store.getIntForKey(key);
    store.getFloatForKey(key);
    store.getDoubleForKey(key);
    store.getStringForKey(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string& dir = folder();
    auto* files = engine::FileUtils::getInstance();
    files->removeFile(dir + "settings.json");
    files->removeFile(dir + "settings.temp");

    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        FuckCode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), saveFileKey().data(),
                 saveFileKey().size());
    files->writeStringToFile(bytes, dir + "settings.json");
    if (data[0] & 2) files->writeStringToFile(bytes, dir + "settings.temp");

    PlainDefaults defaults;
    JsonConfigMan store;
    store.init(&defaults);
    Json::Value document;
    if (JsonConfigMan::decodeDocument(bytes, document))
        for (const std::string& name : document.getMemberNames()) readEverything(store, name);
    for (const SettingsKey& key : SettingsKeys::all()) readEverything(store, key.name);

    store.setIntForKey("KEY1001", store.getIntForKey("KEY1001") == 1 ? 2 : 1, false);
    if (!store.save()) std::abort();
    PlainDefaults again;
    JsonConfigMan reloaded;
    reloaded.init(&again);
    if (again.result != JsonConfigObserver::result_loaded) std::abort();
    return 0;
}
