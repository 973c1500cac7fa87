#pragma once

#include <cstdint>

namespace engine {
class SoftwareRenderer;
}

/// What `--stats` reports: frames drawn and skipped, mean and worst frame time and the drawing threads, as a
/// log line every few seconds and once at the end.
class FrameStats {
public:
    /// Counts the frames of a rasteriser (none: a renderer that draws nothing).
    explicit FrameStats(const engine::SoftwareRenderer* rasteriser) : rasteriser_(rasteriser) {}

    /// Adds one frame's time (update, drawing and presenting) and logs when the period is over.
    void add(double seconds, double now);
    /// Logs what the period so far holds.
    void report();

private:
    static constexpr double PERIOD_SECONDS = 5;

    const engine::SoftwareRenderer* rasteriser_;
    unsigned framesInPeriod_ = 0;
    unsigned drawnBefore_ = 0, skippedBefore_ = 0;
    double total_ = 0, worst_ = 0, periodStart_ = -1;
};
