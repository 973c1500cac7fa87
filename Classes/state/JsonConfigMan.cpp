/*
 * Keeps the settings as one JSON object in memory and mirrors it to an enciphered file. init must
 * come first: it sets the paths, settles a leftover temporary file, loads, and reports the outcome
 * to the observer, which later supplies defaults for missing values. Getters and setters work on
 * the document in memory; a change marks it dirty, and save writes the whole of it. A file that
 * cannot be decoded makes the store start empty.
 */
#include "state/JsonConfigMan.h"

#include <cassert>

#include "engine/base/base.h"
#include "engine/core/core.h"
#include "services/FileUtil.h"
#include "services/JsonText.h"
#include "state/SaveFileCipher.h"

namespace {

const char* const kSettingsName = "settings.json";
const char* const kTempName = "settings.temp";
const char* const kDamagedName = "settings.damaged";
// How many names a damaged file may be moved to.
constexpr int kDamagedNames = 10;

} // namespace

JsonConfigMan* JsonConfigMan::getInstance()
{
    static JsonConfigMan* instance = new JsonConfigMan();
    return instance;
}

JsonConfigMan::JsonConfigMan() : document_(Json::objectValue) {}

void JsonConfigMan::init(JsonConfigObserver* observer)
{
    assert(observer);
    // A second call changes nothing, and its observer is not told.
    if (observer_) return;
    // Set before loading, as are the paths, because the observer may read, write and save from
    // within jsonConfigInited.
    observer_ = observer;
    folder_ = engine::FileUtils::getInstance()->getWritablePath();
    settingsPath_ = folder_ + kSettingsName;
    tempPath_ = folder_ + kTempName;
    // Must come before load, which looks at the settings file alone.
    recoverInterruptedSave();
    JsonConfigObserver::InitResult result = load();
    observer_->jsonConfigInited(result);
}

void JsonConfigMan::recoverInterruptedSave()
{
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(tempPath_)) return;
    // A settings file beside it means the save never reached its rename; an older build deleted the settings
    // file before renaming, so a lone temporary file is the newest complete save.
    std::string reason;
    // A failure in either branch is logged, and loading goes on with whatever settings file there
    // is.
    if (files->isFileExist(settingsPath_)) {
        if (!files->removeFile(tempPath_, &reason))
            engine::log("JsonConfigMan: cannot remove %s: %s", tempPath_.c_str(), reason.c_str());
    } else if (!files->renameFile(tempPath_, settingsPath_, &reason)) {
        engine::log("JsonConfigMan: cannot rename %s to %s: %s", tempPath_.c_str(), settingsPath_.c_str(),
                    reason.c_str());
    }
}

JsonConfigObserver::InitResult JsonConfigMan::load()
{
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(settingsPath_)) return JsonConfigObserver::result_no_file;
    Json::Value loaded;
    if (decodeDocument(files->getStringFromFile(settingsPath_), loaded)) {
        document_ = std::move(loaded);
        return JsonConfigObserver::result_loaded;
    }
    // Has to happen before the observer hears the result, since its first save renames a new file
    // onto settingsPath_.
    moveDamagedAside();
    document_ = Json::Value(Json::objectValue);
    return JsonConfigObserver::result_damaged;
}

void JsonConfigMan::moveDamagedAside()
{
    // Kept for a look later, never destroyed: "settings.damaged" (an earlier damaged file there is replaced), or
    // the first of "settings.damaged.1" to ".9" that is free when that name is taken by something else.
    auto* files = engine::FileUtils::getInstance();
    std::string reason;
    for (int n = 0; n < kDamagedNames; ++n) {
        std::string aside = folder_ + kDamagedName + (n == 0 ? "" : "." + std::to_string(n));
        // A plain file is passed over from n = 1 on, while at n = 0 the rename may replace it. If
        // "settings.damaged" is a folder and "settings.damaged.1" a file, the target is
        // "settings.damaged.2".
        if (files->isDirectoryExist(aside) || (n > 0 && files->isFileExist(aside))) continue;
        if (files->renameFile(settingsPath_, aside, &reason)) {
            engine::log("JsonConfigMan: %s does not decipher and parse; moved to %s, starting fresh",
                        settingsPath_.c_str(), aside.c_str());
            return;
        }
        // A folder that refuses the rename refuses every other name as well.
        break;
    }
    // The reason is still empty when no rename was tried, which means all ten names were taken.
    engine::log("JsonConfigMan: %s does not decipher and parse and cannot be moved aside (%s); left in place, "
                "starting fresh",
                settingsPath_.c_str(), reason.empty() ? "no free name" : reason.c_str());
}

std::string JsonConfigMan::encodeDocument(const Json::Value& document)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None"; // a line comment would swallow the rest of the one-line text
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, document);
    text += '\n';
    // decodeDocument applies the same function with the same key, so the round trip needs it to
    // undo itself. With another key, existing saves would no longer decode.
    FuckCode(reinterpret_cast<unsigned char*>(text.data()), text.size(), saveFileKey().data(), saveFileKey().size());
    return text;
}

bool JsonConfigMan::decodeDocument(const std::string& bytes, Json::Value& document)
{
    std::string text = bytes;
    FuckCode(reinterpret_cast<unsigned char*>(text.data()), text.size(), saveFileKey().data(), saveFileKey().size());
    Json::Value parsed;
    std::string errors;
    if (!JsonText::parse(text, parsed, errors)) return false;
    // Valid JSON such as [1] is refused too, because lookups by key need an object. The result is
    // assigned last, so the caller's document is untouched on failure.
    if (!parsed.isObject()) return false;
    document = std::move(parsed);
    return true;
}

// The conversion and the observer's default come in as member pointers of one result type, so a
// single body serves bool, int and double.
template <class T>
T JsonConfigMan::read(const std::string& key, T (Json::Value::*as)() const,
                      T (JsonConfigObserver::*fallback)(const std::string&))
{
    assert(observer_ && "init the store before reading it");
    // A creating lookup, as the game has always done: saved files may hold null members.
    const Json::Value& member = document_[key];
    // The lookup adds a null member for a missing key, so null counts as missing. dirty_ is not
    // set, so reading alone causes no save.
    if (!member.isNull()) {
        try {
            // Text stored under an int key makes asInt throw, which leads to the default below.
            return (member.*as)();
        } catch (const Json::Exception&) {
            engine::log("JsonConfigMan: %s holds a value of another type; using the default", key.c_str());
        }
    }
    return (observer_->*fallback)(key);
}

bool JsonConfigMan::getBoolForKey(const std::string& key)
{
    return read(key, &Json::Value::asBool, &JsonConfigObserver::defaultBoolValForKey);
}

int JsonConfigMan::getIntForKey(const std::string& key)
{
    return read(key, &Json::Value::asInt, &JsonConfigObserver::defaultIntValForKey);
}

// Does not use read, because here the conversion gives a double and the default a float. Narrowing
// gives back the float that setFloatForKey widened.
float JsonConfigMan::getFloatForKey(const std::string& key)
{
    assert(observer_ && "init the store before reading it");
    const Json::Value& member = document_[key];
    if (!member.isNull()) {
        try {
            return static_cast<float>(member.asDouble());
        } catch (const Json::Exception&) {
            engine::log("JsonConfigMan: %s holds a value of another type; using the default", key.c_str());
        }
    }
    return observer_->defaultFloatValForKey(key);
}

double JsonConfigMan::getDoubleForKey(const std::string& key)
{
    return read(key, &Json::Value::asDouble, &JsonConfigObserver::defaultDoubleValForKey);
}

std::string JsonConfigMan::getStringForKey(const std::string& key)
{
    assert(observer_ && "init the store before reading it");
    const Json::Value& member = document_[key];
    // Any non-null value goes through textOf, so one of another type does not lead to the default
    // here.
    if (!member.isNull()) return JsonText::textOf(member);
    return observer_->defaultStringValForKey(key);
}

template <class T, class Same>
bool JsonConfigMan::write(const std::string& key, const T& value, Same holds, bool saveNow)
{
    assert(observer_ && "init the store before writing it");
    Json::Value& member = document_[key];
    if (!member.isNull()) {
        try {
            // An equal value ends here without a save, even with saveNow; earlier unsaved changes
            // then stay dirty.
            if (holds(member)) return false;
        } catch (const Json::Exception&) {
            // Not convertible: it differs from the value.
        }
    }
    member = value;
    dirty_ = true;
    // If this save fails, dirty_ stays set for a later try. The result is still true, as it
    // reports the change and not the save.
    if (saveNow) save();
    return true;
}

bool JsonConfigMan::setBoolForKey(const std::string& key, bool value, bool saveNow)
{
    // Compared after conversion: a stored 5 reads as true, so setting true leaves the 5 in place.
    return write(
        key, value, [value](const Json::Value& m) { return m.asBool() == value; }, saveNow);
}

bool JsonConfigMan::setIntForKey(const std::string& key, int value, bool saveNow)
{
    return write(
        key, value, [value](const Json::Value& m) { return m.asInt() == value; }, saveNow);
}

bool JsonConfigMan::setFloatForKey(const std::string& key, float value, bool saveNow)
{
    // 0.1f widens to about 0.10000000149. Storing and comparing that same double makes a repeated
    // set count as unchanged.
    double wide = value;
    return write(
        key, wide, [wide](const Json::Value& m) { return m.asDouble() == wide; }, saveNow);
}

bool JsonConfigMan::setDoubleForKey(const std::string& key, double value, bool saveNow)
{
    return write(
        key, value, [value](const Json::Value& m) { return m.asDouble() == value; }, saveNow);
}

bool JsonConfigMan::setStringForKey(const std::string& key, const std::string& value, bool saveNow)
{
    // asString would also convert a number, so isString is needed to tell 5 from "5".
    return write(
        key, value, [&value](const Json::Value& m) { return m.isString() && m.asString() == value; }, saveNow);
}

bool JsonConfigMan::save()
{
    assert(observer_ && "init the store before saving it");
    // Temporary file first, then an atomic rename over the old one: a save cut short leaves the old file whole.
    std::string reason;
    if (!FileUtil::writeFileDurably(encodeDocument(document_), tempPath_, &reason)) {
        engine::log("JsonConfigMan: cannot write %s: %s", tempPath_.c_str(), reason.c_str());
        // A partial file left here could be taken for a complete save by recoverInterruptedSave
        // when there is no settings file.
        engine::FileUtils::getInstance()->removeFile(tempPath_);
        return false;
    }
    if (!engine::FileUtils::getInstance()->renameFile(tempPath_, settingsPath_, &reason)) {
        engine::log("JsonConfigMan: cannot rename %s to %s: %s", tempPath_.c_str(), settingsPath_.c_str(),
                    reason.c_str());
        // The temporary file stays. The next start removes it if a settings file exists and
        // otherwise renames it into place.
        return false;
    }
    // The rename changes the folder, so the folder is synced after it, to let the new name survive
    // a power loss.
    FileUtil::syncFolder(folder_);
    // Cleared only after the rename succeeded, so the failures above leave the store dirty.
    dirty_ = false;
    return true;
}

bool JsonConfigMan::saveIfDirty() { return dirty_ && save(); }
