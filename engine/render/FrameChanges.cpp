/*
 * Finds the bands of a frame whose commands differ from those of the frame before. compare sorts
 * the new commands into bands and checks each band's list against the kept one; keep then makes
 * the new frame the reference for the next round. keep relies on the bands and surface compare has
 * just stored, so it must follow compare with the same commands.
 */
#include "engine/render/FrameChanges.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Bitwise, so the comparison is exact even for values that compare equal but draw differently (0 and -0).
template <typename T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool samePrimitive(const raster::Primitive& a, const raster::Primitive& b)
{
    // The cheap fields come first, and only the edges in use are compared. A texture counts as the
    // same when both its address and its generation match.
    if (a.edgeCount != b.edgeCount || a.rowBegin != b.rowBegin || a.rowEnd != b.rowEnd || a.texture != b.texture ||
        a.textureGeneration != b.textureGeneration || a.fetch != b.fetch || a.blend != b.blend ||
        a.gouraud != b.gouraud || a.white != b.white || a.invisible != b.invisible ||
        a.opaqueCover != b.opaqueCover || a.rowColour != b.rowColour || a.color != b.color || a.du != b.du ||
        a.dv != b.dv || a.blitDx != b.blitDx || a.blitDy != b.blitDy)
        return false;
    for (int e = 0; e < a.edgeCount; ++e)
        if (!sameBits(a.edges[e], b.edges[e])) return false;
    return sameBits(a.u, b.u) && sameBits(a.v, b.v) && sameBits(a.c, b.c);
}
} // namespace

void FrameChanges::sortIntoBands(int height, int bandRows, const std::vector<raster::Command>& commands,
                                 const std::vector<raster::Primitive>& primitives, Bands& bands)
{
    // Rounds up, so a partial band at the bottom counts: 100 rows in bands of 32 give (100 + 31) /
    // 32 = 4 bands, the last with 4 rows.
    size_t count = static_cast<size_t>((height + bandRows - 1) / bandRows);
    bands.resize(count);
    for (auto& band : bands) band.clear();
    for (size_t i = 0; i < commands.size(); ++i) {
        const raster::Command& c = commands[i];
        size_t first = 0, last = count;
        // clearing and clipping touch every row; a draw only its own
        if (c.kind == raster::Command::Kind::DRAW) {
            const raster::Primitive& p = primitives[c.value];
            first = static_cast<size_t>(p.rowBegin / bandRows);
            // rowEnd is exclusive: with bands of 32, rows 30 to 64 give first = 0 and last = 63 /
            // 32 + 1 = 2, so band 2 is left out.
            last = std::min(count, static_cast<size_t>((p.rowEnd - 1) / bandRows + 1));
        }
        for (size_t b = first; b < last; ++b) bands[b].push_back(static_cast<uint32_t>(i));
    }
}

bool FrameChanges::sameBand(int band, const std::vector<raster::Command>& commands,
                            const std::vector<raster::Primitive>& primitives) const
{
    const std::vector<uint32_t>& a = nextBands_[band];
    const std::vector<uint32_t>& b = lastBands_[band];
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const raster::Command& ca = commands[a[i]];
        const raster::Command& cb = lastCommands_[b[i]];
        if (ca.kind != cb.kind || ca.everyPixel != cb.everyPixel || ca.inverted != cb.inverted ||
            ca.threshold != cb.threshold)
            return false;
        if (ca.kind == raster::Command::Kind::DRAW) {
            // A draw's value is an index into its own frame's primitives. It shifts when a draw is
            // added elsewhere, so the primitives are compared and not the indexes.
            if (!samePrimitive(primitives[ca.value], lastPrimitives_[cb.value])) return false;
        } else if (ca.value != cb.value) {
            return false;
        }
    }
    return true;
}

void FrameChanges::compare(const raster::Target& t, int bandRows, const std::vector<raster::Command>& commands,
                           const std::vector<raster::Primitive>& primitives, std::vector<int>& changed)
{
    nextSurface_ = {t.width, t.height, t.clipX0, t.clipY0, t.clipX1, t.clipY1};
    sortIntoBands(t.height, bandRows, commands, primitives, nextBands_);
    bool comparable = known_ && nextSurface_ == lastSurface_;
    changed.clear();
    for (int b = 0; b < static_cast<int>(nextBands_.size()); ++b)
        if (!comparable || !sameBand(b, commands, primitives)) changed.push_back(b);
}

void FrameChanges::keep(std::vector<raster::Command>& commands, std::vector<raster::Primitive>& primitives,
                        std::vector<RefPtr<Texture>>& textures)
{
    // Bands hold indexes into the command vector, so both must change over together.
    lastBands_.swap(nextBands_);
    lastSurface_ = nextSurface_;
    lastCommands_.swap(commands);
    lastPrimitives_.swap(primitives);
    lastTextures_.swap(textures);
    commands.clear();
    primitives.clear();
    textures.clear();
    known_ = true;
}

} // namespace engine
