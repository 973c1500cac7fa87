#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

/// Tells which bands of rows a recorded frame would draw differently from the frame before it. A band's pixels
/// depend only on the commands reaching its rows, so a band whose commands equal last frame's, in order and to
/// the bit, still holds the right pixels: redrawing only the others gives the bytes of a full redraw, whatever
/// node drew them.
class FrameChanges {
public:
    /// Forgets the last frame, so the next one changes every band.
    void forget() { known_ = false; }

    /// The bands (of bandRows rows, from the top) whose commands differ from the last frame's.
    void compare(const raster::Target& target, int bandRows, const std::vector<raster::Command>& commands,
                 const std::vector<raster::Primitive>& primitives, std::vector<int>& changed);

    /// Keeps the frame last compared (taking its vectors and leaving the caller's empty) for the next comparison;
    /// its textures stay alive, so an address seen again is the same texture.
    void keep(std::vector<raster::Command>& commands, std::vector<raster::Primitive>& primitives,
              std::vector<RefPtr<Texture>>& textures);

private:
    // Where a frame lies on the surface: another size or viewport changes every band.
    struct Surface {
        int width = 0, height = 0, clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
        bool operator==(const Surface& o) const
        {
            return width == o.width && height == o.height && clipX0 == o.clipX0 && clipY0 == o.clipY0 &&
                   clipX1 == o.clipX1 && clipY1 == o.clipY1;
        }
    };
    using Bands = std::vector<std::vector<uint32_t>>;  // per band, the commands reaching its rows

    static void sortIntoBands(int height, int bandRows, const std::vector<raster::Command>& commands,
                              const std::vector<raster::Primitive>& primitives, Bands& bands);
    bool sameBand(int band, const std::vector<raster::Command>& commands,
                  const std::vector<raster::Primitive>& primitives) const;

    std::vector<raster::Command> lastCommands_;
    std::vector<raster::Primitive> lastPrimitives_;
    std::vector<RefPtr<Texture>> lastTextures_;
    Bands lastBands_, nextBands_;
    Surface lastSurface_, nextSurface_;
    bool known_ = false;
};

} // namespace engine
