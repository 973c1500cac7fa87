#pragma once

namespace engine {

/// Where a frame is drawn: a window, an offscreen surface or nothing.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame: clears the surface.
    virtual void beginFrame() = 0;
    /// Finishes a frame: presents or keeps it.
    virtual void endFrame() = 0;
};

} // namespace engine
