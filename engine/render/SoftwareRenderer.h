#pragma once

#include <memory>
#include <vector>

#include "engine/render/FrameChanges.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"

namespace engine {

class BandWorkers;

/// Rows begin to end (exclusive) of a surface, from the top.
struct RowRange {
    int begin = 0, end = 0;
};

/// The offscreen backend: draws into an RGBA surface of the frame size, needing no display. The same frame
/// gives the same bytes on every run. Draw calls are recorded and rasterised at endFrame, band by band, and
/// only the bands whose draws differ from the last frame's are rasterised again (the bytes of a full redraw).
class SoftwareRenderer : public Renderer {
public:
    /// A renderer using the given number of threads (0: as few as the frames need, one to start with).
    explicit SoftwareRenderer(unsigned threads = 0);
    ~SoftwareRenderer() override;

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend) override;
    void drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend) override;
    void beginClip(float alphaThreshold) override;
    void applyClip(bool inverted) override;
    void endClip() override;
    bool saveScreenshot(const std::string& path) override;

    /// The colour each frame starts from (opaque black unless changed).
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// The surface as premultiplied pixels packed R | G << 8 | B << 16 | A << 24, rows from the top.
    const uint32_t* getPixels() const { return pixels_.data(); }
    /// The rows the last frame rasterised (none when nothing changed), in order.
    const std::vector<RowRange>& getChangedRows() const { return changedRows_; }
    /// Whether frames rasterise only what changed (the default) or everything every time.
    void setDrawOnlyChanges(bool on);
    /// Frames that rasterised something, and frames that had nothing to rasterise.
    unsigned getFramesDrawn() const { return framesDrawn_; }
    unsigned getFramesSkipped() const { return framesSkipped_; }
    /// The threads rasterising, the caller's included.
    unsigned getThreadCount() const;
    /// One pixel of the last frame (x right, y down from the top left), straight alpha; black outside.
    Color4B readPixel(int x, int y) const;
    /// The pixel showing a design point (y up).
    Color4B readDesignPoint(const Vec2& point) const;

private:
    void resize(int width, int height);
    raster::PixelVertex toPixel(const Vertex& v) const;
    void addPolygon(Texture* texture, const raster::PixelVertex* corners, int count, const BlendFunc& blend);
    raster::Target target();
    void fitThreads(double seconds);
    void dropHiddenCommands();

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<std::vector<uint8_t>> masks_;
    std::vector<raster::Command> commands_;
    std::vector<raster::Primitive> primitives_;
    std::vector<RefPtr<Texture>> textures_;
    int clipDepth_ = 0;
    Color4B clearColor_ = Color4B::BLACK;
    std::unique_ptr<BandWorkers> workers_;
    unsigned maxThreads_ = 1;
    int slowFrames_ = 0;  // frames in a row whose rasterising took too long for the threads it had
    std::vector<std::vector<uint32_t>> scratch_;
    std::vector<RowRange> changedRows_;
    std::vector<int> bands_;  // the bands this frame rasterises
    FrameChanges changes_;
    bool onlyChanges_ = true;
    unsigned framesDrawn_ = 0, framesSkipped_ = 0;
};

} // namespace engine
