#pragma once

#include <cstddef>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class Texture;

/// Where a frame is drawn: a window, an offscreen surface or nothing. Positions given to the draw calls are
/// design points in world space; the renderer maps them through its projection.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame: takes the projection and clears the surface.
    virtual void beginFrame() = 0;
    /// Finishes a frame: presents or keeps it.
    virtual void endFrame() = 0;

    /// Draws triangles (three vertices each); textured when a texture is given, else in the vertex colours.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend) = 0;
    /// Draws a parallelogram given by its corners bottom left, bottom right, top left, top right (a sprite).
    virtual void drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend) = 0;

    /// From here until applyClip, draws only mark the clipping shape; with a threshold below 1 only pixels whose
    /// alpha exceeds it count.
    virtual void beginClip(float alphaThreshold) = 0;
    /// From here until endClip, draws land only inside the shape, or only outside it when inverted.
    virtual void applyClip(bool inverted) = 0;
    /// Returns to the clipping that held before beginClip.
    virtual void endClip() = 0;

    /// Writes the last finished frame as a PNG file; false (with a log line) when it cannot or draws nothing.
    virtual bool saveScreenshot(const std::string& path);

    /// Pins the mapping onto the surface; until then every frame follows the director's view.
    void setProjection(const Projection& projection);
    /// Lets the mapping follow the director's view again.
    void followView() { pinned_ = false; }
    const Projection& getProjection() const { return projection_; }

protected:
    /// Takes the director's view unless the projection is pinned (backends call it in beginFrame).
    void updateProjection();

    Projection projection_ = Projection::identity(Size(640, 1138));
    bool pinned_ = false;
};

} // namespace engine
