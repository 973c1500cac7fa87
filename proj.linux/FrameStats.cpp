/*
 * Gathers frame times into a period and logs their mean and worst once a frame arrives
 * PERIOD_SECONDS or more after the period began. The rasteriser's counters are running totals, so
 * a report prints their growth since the one before.
 */
#include "FrameStats.h"

#include <algorithm>

#include "engine/base/base.h"
#include "engine/render/SoftwareRenderer.h"

void FrameStats::add(double seconds, double now)
{
    // A negative start means no frame has come yet.
    if (periodStart_ < 0) periodStart_ = now;
    ++framesInPeriod_;
    total_ += seconds;
    worst_ = std::max(worst_, seconds);
    if (now - periodStart_ < PERIOD_SECONDS) return;
    report();
    periodStart_ = now;
}

void FrameStats::report()
{
    // Without frames the mean would be 0 / 0.
    if (framesInPeriod_ == 0) return;
    unsigned drawn = rasteriser_ ? rasteriser_->getFramesDrawn() : 0, skipped = rasteriser_ ? rasteriser_->getFramesSkipped() : 0;
    engine::log("stats: %u frames (%u drawn, %u unchanged), frame time mean %.2f ms, worst %.2f ms, drawing threads %u",
                framesInPeriod_, drawn - drawnBefore_, skipped - skippedBefore_, total_ / framesInPeriod_ * 1000, worst_ * 1000,
                rasteriser_ ? rasteriser_->getThreadCount() : 0);
    drawnBefore_ = drawn;
    skippedBefore_ = skipped;
    framesInPeriod_ = 0;
    total_ = worst_ = 0;
}
