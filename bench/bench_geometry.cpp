// Field geometry: point to cell, the path with wall bounces, and the shot track on a full 30-row field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "InGame/BubbleConstants.h"
#include "InGame/BubbleMap.h"
#include "app/FieldStage.h"

using engine::Rect;
using engine::Vec2;

namespace {
constexpr float R = BubbleConstants::BUBBLE_RADIO;
constexpr int W = 11;
constexpr int ROWS = 30;

Bubble* standIn(int i)
{
    static char slots[W * ROWS];
    return reinterpret_cast<Bubble*>(&slots[i]);
}

// A standard field of ROWS rows, scrolled as the game rests it (lowest row 9 rows below the top), and the
// path of a real shot that bounces three times, in the field's coordinates.
struct Field {
    BubbleMap map{R, 0, 0, Vec2(-R*(W - 1), -R)};
    Vec2 origin{FieldStage::fieldRect().getMidX(), GameBase::restY(FieldStage::fieldRect(), ROWS)};
    Vec2 launch = FieldStage::launchPoint() - origin;
    Rect rect = GameBase::pathRect(Rect(-origin, FieldStage::fieldRect().size), launch, -R);
    std::vector<Vec2> path;

    explicit Field(bool full)
    {
        if (full) {
            int n = 0;
            for (int row = 0; row < ROWS; ++row)
                for (int column = 0; column < W - BeehiveMap::rowParity(row); ++column)
                    map.setCell(column, row, standIn(n++));
        }
        // The middle of the range of angles whose path has start, three bounces and the top.
        std::vector<float> angles;
        for (float angle = 1.5f; angle > 0.3f; angle -= 0.001f) {
            BubbleMap::get_line_sections(launch, Vec2::forAngle(angle), rect,
                                         BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT, 0, path);
            if (path.size() == 5) angles.push_back(angle);
        }
        if (!angles.empty())
            BubbleMap::get_line_sections(launch, Vec2::forAngle(angles[angles.size() / 2]), rect,
                                         BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT, 0, path);
    }
};

void BM_GetCellOnPoint(benchmark::State& state)
{
    BubbleMap map(R, 0, 0, Vec2(-R * (W - 1), -R));
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-320, 320), y(-1500, 0);
    std::vector<Vec2> points(1024);
    for (Vec2& p : points) p = Vec2(x(rng), y(rng));
    size_t i = 0;
    for (auto _ : state) {
        BeehiveMap::CellPos cell = map.getCellOnPoint(points[i++ & 1023]);
        benchmark::DoNotOptimize(cell);
    }
}
BENCHMARK(BM_GetCellOnPoint);

void BM_GetLineSectionsThreeBounces(benchmark::State& state)
{
    Field field(false);
    std::vector<Vec2> out;
    Vec2 direction = (field.path[1] - field.path[0]).getNormalized();
    for (auto _ : state) {
        bool done = BubbleMap::get_line_sections(field.launch, direction, field.rect,
                                                 BubbleMap::WALL_LEFT | BubbleMap::WALL_RIGHT, 0, out);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GetLineSectionsThreeBounces);

void shootTrack(benchmark::State& state, bool full)
{
    Field field(full);
    if (field.path.size() != 5) state.SkipWithError("no three-bounce path");
    BubbleMap::ShootTrack track;
    for (auto _ : state) {
        bool done = field.map.get_shoot_track(field.path, BubbleConstants::COLLISON_RADIO, W, track);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(track.points.data());
    }
    state.counters["points"] = static_cast<double>(track.points.size());
}

// The shot stops at the first bubble it touches.
void BM_GetShootTrackFullField(benchmark::State& state) { shootTrack(state, true); }
BENCHMARK(BM_GetShootTrackFullField);

// Nothing in the way: every segment of the path is walked to its end.
void BM_GetShootTrackEmptyField(benchmark::State& state) { shootTrack(state, false); }
BENCHMARK(BM_GetShootTrackEmptyField);
} // namespace
