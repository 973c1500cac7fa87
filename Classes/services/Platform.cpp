/*
 * Keeps the installed platform in one atomic pointer and falls back to a static base-class object
 * while none is installed.
 */
#include "services/Platform.h"

#include <atomic>
#include <ctime>

#include "services/DeviceUtil.h"

namespace {
std::atomic<Platform*> installed{nullptr};
} // namespace

Platform* Platform::get()
{
    static Platform missing;
    Platform* platform = installed.load(std::memory_order_acquire);
    return platform ? platform : &missing;
}

void Platform::install(std::unique_ptr<Platform> platform)
{
    Platform* old = installed.exchange(platform.release(), std::memory_order_acq_rel);
    DeviceUtil::forgetPlatformAnswers();
    // Deleted last, when get() already answers with the new one.
    delete old;
}

int64_t Platform::currentTime() { return static_cast<int64_t>(std::time(nullptr)); }
