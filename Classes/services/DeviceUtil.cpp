/*
 * Answers questions about the device, mostly by passing them to the current Platform. The device
 * id and the app version are kept after the first answer that is not empty, while the time is
 * asked for on each call.
 */
#include "services/DeviceUtil.h"

#include <ctime>

#include "engine/core/core.h"
#include "services/Platform.h"

namespace {
std::string& keptDeviceId()
{
    static std::string id;
    return id;
}

std::string& keptAppVersion()
{
    static std::string version;
    return version;
}

// Takes the question as a pointer to a Platform method, so one helper serves both kept values. An
// empty answer is not kept in effect: the next call asks again.
std::string askOnce(std::string& kept, std::string (Platform::*ask)())
{
    if (kept.empty()) kept = (Platform::get()->*ask)();
    return kept;
}
} // namespace

std::string DeviceUtil::deviceId() { return askOnce(keptDeviceId(), &Platform::getDeviceId); }

std::string DeviceUtil::runningAppVersion() { return askOnce(keptAppVersion(), &Platform::getRunningAppVersion); }

// Emptying both strings is enough, since askOnce takes an empty one as not yet asked.
void DeviceUtil::forgetPlatformAnswers()
{
    keptDeviceId().clear();
    keptAppVersion().clear();
}

void DeviceUtil::schedulePetNotification(int id, const std::string& title, const std::string& text, int delaySeconds)
{
    Platform::get()->schedulePetNotification(id, title, text, delaySeconds);
}

void DeviceUtil::cancelPetNotification(int id) { Platform::get()->cancelPetNotification(id); }

int64_t DeviceUtil::currentTime() { return Platform::get()->currentTime(); }

std::string DeviceUtil::currentUtcDateString()
{
    // The platform's time is read as seconds since 1970 in UTC: 86400 gives "1970-01-02".
    std::time_t now = static_cast<std::time_t>(currentTime());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// The engine's platform layer sets the writable path: the package's data folder on the device, the
// --writable-dir folder on the desktop.
std::string DeviceUtil::writableDir() { return engine::FileUtils::getInstance()->getWritablePath(); }
