#pragma once

// The platform answering the server date and the device clock a test chooses, and keeping the purchase reports.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/Platform.h"

namespace platform_test {

class DatedPlatform : public Platform {
public:
    /// 2026-12-25 00:00 UTC.
    static constexpr int64_t CHRISTMAS = 1766620800;

    explicit DatedPlatform(std::string serverDate = "2026-12-25", int64_t deviceClock = CHRISTMAS)
        : date(std::move(serverDate)), clock(deviceClock)
    {
    }
    /// Installs a new one as the game's platform; the answer stays owned by the platform.
    static DatedPlatform* install(std::string serverDate = "2026-12-25", int64_t deviceClock = CHRISTMAS)
    {
        auto owned = std::make_unique<DatedPlatform>(std::move(serverDate), deviceClock);
        DatedPlatform* platform = owned.get();
        Platform::install(std::move(owned));
        return platform;
    }

    std::string getSerTime() override { return date; }
    int64_t currentTime() override { return clock; }
    void buyLog(int a, int b, int c, int diamonds) override { buyLogs.push_back({a, b, c, diamonds}); }

    std::string date;
    int64_t clock;
    /// Every purchase report: its three numbers and the diamonds after it.
    std::vector<std::array<int, 4>> buyLogs;
};

} // namespace platform_test
