// The path, track and cell queries on random maps, walls, directions and grids: no crash, no sanitizer report,
// no endless loop. Floats come both in field-like ranges and as raw bit patterns (NaN, infinities, extremes).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "InGame/BubbleMap.h"

namespace {
Bubble* standIn(int i)
{
    static char slots[64 * 64];
    return reinterpret_cast<Bubble*>(&slots[i]);
}

float anyFloat(FuzzedDataProvider& in, float low, float high)
{
    // Mostly plausible values; now and then any bit pattern at all.
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
        uint32_t bits = in.ConsumeIntegral<uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    return in.ConsumeFloatingPointInRange<float>(low, high);
}

// A collision radius: the field passes small constants, so only the odd values a bug could produce are mixed in
// (a huge finite radius only makes every section cover the whole field, which is slow, not wrong).
float anyRadius(FuzzedDataProvider& in, float r)
{
    static const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 0.0f, -0.0f, -r};
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) return odd[in.ConsumeIntegralInRange<int>(0, 5)];
    return in.ConsumeFloatingPointInRange<float>(-r, 2 * r);
}

engine::Vec2 anyPoint(FuzzedDataProvider& in, float reach)
{
    float x = anyFloat(in, -reach, reach);
    float y = anyFloat(in, -reach, reach);
    return {x, y};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    float r = in.ConsumeFloatingPointInRange<float>(0.5f, 200.0f);
    int c0 = in.ConsumeIntegralInRange<int>(-40, 40), r0 = in.ConsumeIntegralInRange<int>(-40, 40);
    float reach = 40 * r;
    BubbleMap map(r, c0, r0, anyPoint(in, reach));

    int rows = in.ConsumeIntegralInRange<int>(0, 40), width = in.ConsumeIntegralInRange<int>(1, 24);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column)
            if (in.ConsumeBool()) map.setCell(column - 2, row - 2, standIn(row * 64 + column));

    engine::Rect rect(anyPoint(in, reach), engine::Size(anyFloat(in, 0, reach), anyFloat(in, 0, reach)));
    engine::Vec2 start = in.ConsumeBool() ? anyPoint(in, reach) : rect.origin + rect.size.asVec2() * 0.5f;
    engine::Vec2 direction = anyPoint(in, 2);
    int flags = in.ConsumeIntegralInRange<int>(0, 15), max = in.ConsumeIntegralInRange<int>(-2, 40);
    float radius = anyRadius(in, r);

    std::vector<engine::Vec2> path;
    BubbleMap::get_line_sections(start, direction, rect, flags, max, path);
    if (path.empty() || path.size() > size_t(BubbleMap::MAX_PATH_SECTIONS) + 1) std::abort();

    BubbleMap::ShootTrack track;
    if (map.get_shoot_track(path, radius, width, track) != (path.size() >= 2)) std::abort();
    if (track.points.size() > path.size() + 1) std::abort();
    std::vector<engine::Vec2> aim;
    map.get_aim_line(path, radius, aim);
    std::vector<BubbleMap::CellOnLine> cells;
    map.get_cells_on_line(path, radius, cells);

    engine::Vec2 p = anyPoint(in, reach);
    BeehiveMap::CellPos cell = map.getCellOnPoint(p);
    (void)cell;
    map.getCellsInCircle(p, anyFloat(in, -r, 40 * r));
    map.getCellsOnLine(p, anyPoint(in, reach), radius);
    for (int k = 0; k < 6 && in.remaining_bytes(); ++k)
        map.removeCell(in.ConsumeIntegralInRange<int>(-3, 25), in.ConsumeIntegralInRange<int>(-3, 40));
    return 0;
}
