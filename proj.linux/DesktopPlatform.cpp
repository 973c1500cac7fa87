/*
 * Answers the game's platform calls from a small set of values that load reads from a JSON file in
 * the writable folder. Two tables tie each key of that file to a member of Answers, and reading,
 * writing and overriding all go through them. Overrides change the answers in memory and are not
 * written back. Calls that have no desktop counterpart are logged, while gift codes are looked up
 * in a second file of the same folder.
 */
#include "DesktopPlatform.h"

#include <cstdio>
#include <random>

#include "GiftCodeBook.h"
#include "JsonFile.h"
#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "services/EngineUtil.h"
#include "services/PurchaseUtil.h"
#include "services/VideoPlayer.h"

namespace {
// The file's keys, each bound to its answer.
struct TextKey {
    const char* name;
    std::string DesktopPlatform::Answers::*field;
};
struct FlagKey {
    const char* name;
    bool DesktopPlatform::Answers::*field;
};

// A new text answer needs a member in Answers and a row here; fromJson, toJson and assign then
// handle it without further change.
const TextKey TEXT_KEYS[] = {
    {"deviceId", &DesktopPlatform::Answers::deviceId},
    {"appVersion", &DesktopPlatform::Answers::appVersion},
    {"serverDate", &DesktopPlatform::Answers::serverDate},
    {"uid", &DesktopPlatform::Answers::uid},
};
// Flags have their own table because they must be JSON booleans in the file and exactly true or
// false in an override.
const FlagKey FLAG_KEYS[] = {
    {"musicState", &DesktopPlatform::Answers::musicState},
    {"showMoreGame", &DesktopPlatform::Answers::showMoreGame},
    {"showKefu", &DesktopPlatform::Answers::showKefu},
    {"channelDianxin", &DesktopPlatform::Answers::channelDianxin},
};

// Four 32-bit draws of eight hex digits each follow the prefix, 40 characters in all. The padding
// in %08x keeps that length fixed when a draw is small.
std::string randomDeviceId()
{
    std::random_device source;
    std::string id = "desktop-";
    for (int i = 0; i < 4; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

// Writes every key, defaults included, so a new file shows all the answers that can be edited.
Json::Value toJson(const DesktopPlatform::Answers& answers)
{
    Json::Value file(Json::objectValue);
    for (const TextKey& key : TEXT_KEYS) file[key.name] = answers.*key.field;
    for (const FlagKey& key : FLAG_KEYS) file[key.name] = answers.*key.field;
    return file;
}

// A key that is absent or of the wrong type leaves its answer as it was, so a partial file is
// enough. The value must be a JSON object, which load checks first.
void fromJson(const Json::Value& file, DesktopPlatform::Answers& answers)
{
    for (const TextKey& key : TEXT_KEYS)
        if (file[key.name].isString()) answers.*key.field = file[key.name].asString();
    for (const FlagKey& key : FLAG_KEYS)
        if (file[key.name].isBool()) answers.*key.field = file[key.name].asBool();
}
} // namespace

std::unique_ptr<DesktopPlatform> DesktopPlatform::load(const std::string& folder)
{
    // The folder is joined without a separator, so it has to end in a slash.
    std::string path = folder + FILE_NAME;
    Answers answers;
    Json::Value file;
    std::string error;
    JsonFile::Read read = JsonFile::read(path, file, error);
    if (read == JsonFile::damaged || (read == JsonFile::loaded && !file.isObject())) {
        // Left as it is for the player to mend; this run answers the defaults with a passing device id.
        engine::log("%s does not parse, using defaults: %s", path.c_str(), error.c_str());
        // This id is not saved, since writing it would replace the file the player may still want
        // to repair.
        answers.deviceId = randomDeviceId();
        answers.uid = answers.deviceId;
        return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(folder, answers));
    }
    if (read == JsonFile::loaded) fromJson(file, answers);
    // Reached with an empty id when there was no file or the file gave none. A uid from the file
    // is kept: with only "uid": "7" in it, the id is drawn, uid stays "7" and the version stays
    // "1.0.0".
    if (answers.deviceId.empty()) {
        answers.deviceId = randomDeviceId();
        if (answers.uid.empty()) answers.uid = answers.deviceId;
        JsonFile::write(path, toJson(answers));
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(folder, answers));
}

namespace {
// Splits at the first '=', so "uid=a=b" sets uid to "a=b". An empty text value is accepted, and
// "serverDate=" brings back today's date. When the result is false, no answer has changed.
bool assign(DesktopPlatform::Answers& answers, const std::string& assignment)
{
    size_t eq = assignment.find('=');
    if (eq == std::string::npos) return false;
    std::string name = assignment.substr(0, eq);
    std::string value = assignment.substr(eq + 1);
    for (const TextKey& key : TEXT_KEYS) {
        if (name != key.name) continue;
        answers.*key.field = value;
        return true;
    }
    for (const FlagKey& key : FLAG_KEYS) {
        if (name != key.name) continue;
        if (value != "true" && value != "false") return false;
        answers.*key.field = value == "true";
        return true;
    }
    return false;
}
} // namespace

bool DesktopPlatform::applyOverride(const std::string& assignment) { return assign(answers_, assignment); }

// Runs the same assign on throwaway answers, so the early check and the later override cannot
// disagree.
bool DesktopPlatform::isOverride(const std::string& assignment)
{
    Answers scratch;
    return assign(scratch, assignment);
}

std::string DesktopPlatform::getSerTime()
{
    return answers_.serverDate.empty() ? DeviceUtil::currentUtcDateString() : answers_.serverDate;
}

void DesktopPlatform::schedulePetNotification(int id, const std::string& title, const std::string& text,
                                              int delaySeconds)
{
    engine::log("desktop: notification %d in %d s: %s: %s", id, delaySeconds, title.c_str(), text.c_str());
}

void DesktopPlatform::cancelPetNotification(int id) { engine::log("desktop: notification %d cancelled", id); }

void DesktopPlatform::playVideo(const std::string& path)
{
    // No video player here: the video ends at once, reported the way the device shell reports it.
    engine::log("desktop: video %s", path.c_str());
    EngineUtil::scheduleFunction([] { VideoPlayer::videoFinished(); }, 0);
}

void DesktopPlatform::moreGame() { engine::log("desktop: more games"); }

void DesktopPlatform::showKeFu() { engine::log("desktop: customer service"); }

// Asks the director to end; the runner's loop sees this through isEnding and then saves and shuts
// down, so nothing is torn down inside this call.
void DesktopPlatform::exitGame()
{
    engine::log("desktop: exit");
    engine::Director::getInstance()->end();
}

void DesktopPlatform::sendCDKey(const std::string& code)
{
    // The book is built anew for each code and lives only for this call.
    GiftCodeBook book(folder_ + GiftCodeBook::FILE_NAME);
    GiftCodeBook::Grant grant;
    switch (book.redeem(code, grant)) {
    // Only this case passes a result on to the game; a used or unknown code ends in the log, and
    // grant is not read.
    case GiftCodeBook::granted:
        engine::log("desktop: gift code %s redeemed", code.c_str());
        PurchaseUtil::postCdKeyResult(grant.kind, grant.type, grant.amount);
        break;
    case GiftCodeBook::used:
        engine::log("desktop: gift code %s was used already", code.c_str());
        break;
    case GiftCodeBook::unknown:
        engine::log("desktop: gift code %s is unknown", code.c_str());
        break;
    }
}

void DesktopPlatform::sendCollect(int a, int b) { engine::log("desktop: usage collect %d %d", a, b); }

void DesktopPlatform::sendDeadLog(int a, int b, int c, int d, int e, int f, int g)
{
    engine::log("desktop: usage dead %d %d %d %d %d %d %d", a, b, c, d, e, f, g);
}

void DesktopPlatform::buyLog(int a, int b, int c, int d) { engine::log("desktop: usage buy %d %d %d %d", a, b, c, d); }
