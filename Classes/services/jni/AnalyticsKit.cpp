/*
 * Keeps the VM pointer in an atomic and the channel under a mutex; channel() copies the text while
 * locked, so a later setChannel cannot alter what a caller holds.
 */
#include "services/jni/AnalyticsKit.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<JavaVM*> kitVM{nullptr};
std::mutex channelMutex;
std::string& storedChannel()
{
    static std::string channel;
    return channel;
}
} // namespace

void AnalyticsKit::setJavaVM(JavaVM* vm) { kitVM = vm; }

void AnalyticsKit::setChannel(const std::string& channel)
{
    std::lock_guard<std::mutex> lock(channelMutex);
    storedChannel() = channel;
}

std::string AnalyticsKit::channel()
{
    std::lock_guard<std::mutex> lock(channelMutex);
    return storedChannel();
}
