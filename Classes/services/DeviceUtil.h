#pragma once

#include <cstdint>
#include <string>

/// The device: its id and version as the shell reports them, local notifications, the clock and the writable
/// folder. Main thread only.
class DeviceUtil {
public:
    /// The device id; asked of the shell until it gives a non-empty answer, which is then kept.
    static std::string deviceId();
    /// The application version; kept like the device id.
    static std::string runningAppVersion();
    /// Asks the shell to show a notification after delaySeconds; id is the pet's index.
    static void schedulePetNotification(int id, const std::string& title, const std::string& text, int delaySeconds);
    /// Withdraws the notification with that id.
    static void cancelPetNotification(int id);
    /// Seconds since the epoch by the device clock.
    static int64_t currentTime();
    /// Today's UTC date, "%Y-%m-%d".
    static std::string currentUtcDateString();
    /// The writable folder, ending in "/" (the application's data folder on the device).
    static std::string writableDir();

private:
    friend class Platform;
    // A newly installed shell answers afresh.
    static void forgetPlatformAnswers();
};
