// The level-file reader on hostile texts. The first byte picks the level number (0 to 16, so numbers past the end
// and the invalid 0 come up too); the rest is the file. Whatever is read must copy and deal colours safely.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InGame/LevelLoader.h"
#include "engine/base/base.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setStderr(false);
    srand48(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    int n = data[0] % 17;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::unique_ptr<LevelData> level = LevelLoader::fromText(text, n);
    if (!level) std::abort();
    std::unique_ptr<LevelData> copy = level->copy();
    if (copy->graph.size() != level->graph.size() || copy->mode != level->mode) std::abort();
    // The colour count must always be usable, whatever the file said.
    if (level->randomColors < 1 || level->randomColors > LevelData::PALETTE_SIZE) std::abort();
    for (const GraphData& g : level->graph) {
        int c = level->getColor(g.color);
        if (c < 0 || c >= LevelData::PALETTE_SIZE) std::abort();
    }
    return 0;
}
