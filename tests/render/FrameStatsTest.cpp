// The --stats line: frames of the period, how many the rasteriser drew and found unchanged, frame times, threads.
#include "RenderTestSupport.h"
#include "proj.linux/FrameStats.h"

using namespace engine;

TEST(FrameStats, ReportsEachPeriodOnItsOwn)
{
    rendertest::LogLines log;
    SoftwareRenderer renderer(1);
    FrameStats stats(&renderer);
    auto frame = [&](uint8_t shade) {
        renderer.setProjection(Projection::identity(Size(8, 8)));
        renderer.beginFrame();
        Color4B c(shade, 0, 0, 255);
        Vertex q[4] = {{{0, 0}, c, {}}, {{8, 0}, c, {}}, {{0, 8}, c, {}}, {{8, 8}, c, {}}};
        renderer.drawQuad(nullptr, q, BlendFunc::ALPHA_PREMULTIPLIED);
        renderer.endFrame();
    };
    // a changing frame, three still ones; the fifth frame ends the 5 s period
    const double times[] = {0.002, 0.001, 0.001, 0.004, 0.002};
    for (int i = 0; i < 5; ++i) {
        frame(i == 0 ? 10 : 20);
        stats.add(times[i], i * 1.25);
    }
    frame(30);
    stats.add(0.003, 6);
    stats.report();
    EXPECT_EQ(log.count("stats: 5 frames (2 drawn, 3 unchanged), frame time mean 2.00 ms, worst 4.00 ms, drawing threads 1"), 1u);
    EXPECT_EQ(log.count("stats: 1 frames (1 drawn, 0 unchanged), frame time mean 3.00 ms, worst 3.00 ms, drawing threads 1"), 1u);
    stats.report();  // nothing new: no line
    EXPECT_EQ(rendertest::LogLines::lines().size(), 2u);
}
