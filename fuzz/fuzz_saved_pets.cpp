// The saved pets ("KEY5004", a JSON text in the save file) on any text: no crash, and what loads is sound: levels 1
// to 3, the pet in play one of the five or none, and it saves and loads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <json/json.h>

#include "engine/core/core.h"
#include "services/JsonText.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"
#include "state/PetManager.h"

namespace {
GameSettings& settings()
{
    static GameSettings* made = [] {
        char name[] = "/tmp/fuzz-pets-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        engine::Log::setStderr(false);
        engine::FileUtils::getInstance()->setWritablePath(name);
        auto* s = new GameSettings(new JsonConfigMan());
        s->init();
        return s;
    }();
    return *made;
}

void checkSound(PetManager& pets)
{
    for (const PetData& pet : pets.getPets())
        if (pet.level < 1 || pet.level > 3) std::abort();
    PetData* used = pets.getUsedPet();
    if (used && pets.getPetIndex(used) < 0) std::abort();
}
// The saved text without the newest clock reading, which moves on when a second passes between two saves.
std::string withoutClock(const std::string& text)
{
    Json::Value doc;
    std::string errors;
    if (!JsonText::parse(text, doc, errors)) return text;
    if (doc.isObject()) doc.removeMember("seen");
    return Json::writeString(Json::StreamWriterBuilder(), doc);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameSettings& s = settings();
    s.setStringForKey("KEY5004", std::string(reinterpret_cast<const char*>(data), size), false);
    std::string saved;
    {
        PetManager pets(&s);
        pets.init();
        checkSound(pets);
        pets.persist();
        saved = s.getStringForKey("KEY5004");
    }
    PetManager again(&s);
    again.init();
    checkSound(again);
    again.persist();
    if (withoutClock(s.getStringForKey("KEY5004")) != withoutClock(saved)) std::abort();
    // Removed timers are swept by the next update.
    engine::Director::getInstance()->getScheduler()->update(0);
    return 0;
}
