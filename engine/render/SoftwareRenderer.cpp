/*
 * Turns draw calls into a recorded list of commands and primitives and rasterises it only when the
 * frame ends. beginFrame settles the projection and surface size and puts the clear first; draws
 * and clip calls then append to the list. endFrame closes open clips, drops hidden draws, picks
 * the bands to run and spreads them over the workers. The pixels stay between frames, which is
 * what lets unchanged bands be left alone and lets pixels be read back later.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Director.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Band k starts at row 16k and the last one may be shorter: a height of 1138 gives 72 bands, the
// last holding rows 1136 and 1137.
constexpr int BAND_ROWS = 16;

// The destination factor ONE is tested first, so it means ADD whatever the source factor. Source
// factors like SRC_ALPHA need no case of their own, because toPixel has already multiplied the
// colours by alpha.
raster::Blend blendOf(const BlendFunc& f)
{
    if (f.isAdditive()) return raster::Blend::ADD;
    if (f == BlendFunc::DISABLE) return raster::Blend::COPY;
    return raster::Blend::OVER;
}

// Rounds to nearest, so 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap matters where a
// channel exceeds its alpha, and a must not be 0.
uint8_t unpremultiply(uint32_t c, uint32_t a) { return static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a)); }

Color4B unpack(uint32_t p)
{
    uint32_t a = p >> 24;
    // Also keeps a zero alpha away from the division in unpremultiply.
    if (a == 0) return Color4B::TRANSPARENT;
    if (a == 255) return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 255};
    return {unpremultiply(p & 255, a), unpremultiply((p >> 8) & 255, a), unpremultiply((p >> 16) & 255, a),
            static_cast<uint8_t>(a)};
}

unsigned machineThreads()
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    unsigned n = std::thread::hardware_concurrency();
    return std::clamp(n, 1u, 8u);
}

// A frame's rasterising may take this share of the frame interval before another thread joins in.
constexpr double BUSY_SHARE = 0.4;
// ... on this many frames in a row, so one slow frame (a page fault, a busy machine) starts nothing.
constexpr int SLOW_FRAMES_TO_GROW = 3;
} // namespace

// An explicit count is both the start and the limit, so fitThreads never grows it. With 0 the pool
// starts at one thread and may grow to machineThreads(). The scratch rows stay empty until resize
// knows the width.
SoftwareRenderer::SoftwareRenderer(unsigned threads)
    : workers_(new BandWorkers(threads ? threads : 1)), maxThreads_(threads ? threads : machineThreads())
{
    scratch_.resize(workers_->size());
}

unsigned SoftwareRenderer::getThreadCount() const { return workers_->size(); }

void SoftwareRenderer::fitThreads(double seconds)
{
    unsigned now = workers_->size();
    if (now >= maxThreads_) return;
    // At 60 frames a second the interval is about 16.7 ms, which leaves a budget of about 6.7 ms.
    double budget = Director::getInstance()->getAnimationInterval() * BUSY_SHARE;
    // A single frame within the budget starts the count again.
    slowFrames_ = seconds > budget ? slowFrames_ + 1 : 0;
    if (slowFrames_ < SLOW_FRAMES_TO_GROW) return;
    slowFrames_ = 0;
    workers_ = std::make_unique<BandWorkers>(now + 1);
    // Existing rows keep their size; only the added worker's row is built here. The length must
    // match the one used in resize.
    scratch_.resize(workers_->size(), std::vector<uint32_t>(static_cast<size_t>(width_) * 2 + 8, 0));
}

// Defined here because the header only declares BandWorkers, and unique_ptr needs the complete
// type to delete it.
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size must keep the pixels, since bands that are not redrawn still show the last
    // frame.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    // The surface is now blank, so a comparison with the previous frame would wrongly leave bands
    // undrawn. The masks go too, as they have the old size; beginClip makes new ones.
    changes_.forget();
    masks_.clear();
    for (auto& s : scratch_) s.assign(static_cast<size_t>(width) * 2 + 8, 0);  // filtering writes in groups of eight
}

void SoftwareRenderer::beginFrame()
{
    updateProjection();
    resize(static_cast<int>(std::lround(projection_.frame.width)), static_cast<int>(std::lround(projection_.frame.height)));
    commands_.clear();
    primitives_.clear();
    textures_.clear();
    clipDepth_ = 0;
    raster::Command clear;
    clear.kind = raster::Command::Kind::CLEAR;
    clear.value = packPixel(static_cast<uint8_t>(mulDiv255(clearColor_.r, clearColor_.a)),
                            static_cast<uint8_t>(mulDiv255(clearColor_.g, clearColor_.a)),
                            static_cast<uint8_t>(mulDiv255(clearColor_.b, clearColor_.a)), clearColor_.a);
    // The clear has to stay at index 0: dropHiddenCommands starts its search at 1 and changes
    // commands_[0].
    commands_.push_back(clear);
}

raster::Target SoftwareRenderer::target()
{
    raster::Target t;
    t.pixels = pixels_.data();
    t.width = width_;
    t.height = height_;
    const Rect& vp = projection_.viewport;
    // Rounded to whole pixels and kept on the surface: a viewport from -10 to 650 on a 640 pixel
    // wide surface clips to 0 to 640.
    t.clipX0 = std::clamp(static_cast<int>(std::lround(vp.getMinX())), 0, width_);
    t.clipY0 = std::clamp(static_cast<int>(std::lround(vp.getMinY())), 0, height_);
    t.clipX1 = std::clamp(static_cast<int>(std::lround(vp.getMaxX())), 0, width_);
    t.clipY1 = std::clamp(static_cast<int>(std::lround(vp.getMaxY())), 0, height_);
    t.masks = &masks_;
    return t;
}

void SoftwareRenderer::endFrame()
{
    if (commands_.empty()) return;
    // closing levels a caller left open keeps the next frame's clipping sane
    while (clipDepth_ > 0) endClip();
    dropHiddenCommands();
    raster::Target t = target();
    if (onlyChanges_) {
        changes_.compare(t, BAND_ROWS, commands_, primitives_, bands_);
    } else {
        bands_.resize(static_cast<size_t>((height_ + BAND_ROWS - 1) / BAND_ROWS));
        for (size_t b = 0; b < bands_.size(); ++b) bands_[b] = static_cast<int>(b);
    }
    changedRows_.clear();
    for (int band : bands_) {
        int y0 = band * BAND_ROWS, y1 = std::min(height_, y0 + BAND_ROWS);
        // Neighbouring bands merge into one range: bands 2, 3 and 5 give rows 32 to 64 and 80 to
        // 96.
        if (!changedRows_.empty() && changedRows_.back().end == y0) changedRows_.back().end = y1;
        else changedRows_.push_back({y0, y1});
    }
    if (bands_.empty()) {
        ++framesSkipped_;
    } else {
        ++framesDrawn_;
        auto start = std::chrono::steady_clock::now();
        // Bands share no rows, so workers write to separate parts of the surface, and each uses
        // the scratch row of its own worker index.
        workers_->run(static_cast<int>(bands_.size()), [&](int index, unsigned worker) {
            int y0 = bands_[index] * BAND_ROWS, y1 = std::min(height_, y0 + BAND_ROWS);
            raster::runBand(t, commands_, primitives_, y0, y1, scratch_[worker].data());
        });
        fitThreads(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (onlyChanges_) {
        changes_.keep(commands_, primitives_, textures_);
        return;
    }
    // An empty list marks that no frame is open: the next draw or beginClip then calls beginFrame
    // itself, and another endFrame returns at once.
    commands_.clear();
    primitives_.clear();
    textures_.clear();
}

void SoftwareRenderer::setDrawOnlyChanges(bool on)
{
    onlyChanges_ = on;
    // Frames drawn with the option off are not kept, so an older kept frame would no longer match
    // the pixels.
    changes_.forget();
}

void SoftwareRenderer::dropHiddenCommands()
{
    // whatever lies under the last unclipped draw that hides the whole viewport would be drawn for nothing
    size_t cover = 0;
    int depth = 0;
    for (size_t i = 1; i < commands_.size(); ++i) {
        const raster::Command& c = commands_[i];
        // Covers count only at depth 0, because a draw inside a clip may mark a shape or reach
        // only part of the viewport.
        if (c.kind == raster::Command::Kind::CLIP_BEGIN) ++depth;
        else if (c.kind == raster::Command::Kind::CLIP_END) --depth;
        else if (c.kind == raster::Command::Kind::DRAW && depth == 0 && primitives_[c.value].opaqueCover) cover = i;
    }
    if (cover == 0) return;
    // Removes commands 1 to cover - 1, so the covering draw lands at index 1. The primitives stay
    // in place, which keeps the indices in the remaining commands valid.
    commands_.erase(commands_.begin() + 1, commands_.begin() + static_cast<std::ptrdiff_t>(cover));
    commands_[0].inverted = true;  // the clear is left for the letterbox
}

// Scales into the viewport and flips y: with a design height of 1138 shown in 569 pixels, y = 1000
// lands (1138 - 1000) × 0.5 = 69 pixels below the viewport's top.
raster::PixelVertex SoftwareRenderer::toPixel(const Vertex& v) const
{
    const Rect& vp = projection_.viewport;
    const Size& design = projection_.design;
    float sx = design.width > 0 ? vp.size.width / design.width : 1;
    float sy = design.height > 0 ? vp.size.height / design.height : 1;
    const Color4B& c = v.color;
    return {vp.origin.x + v.position.x * sx,
            vp.origin.y + (design.height - v.position.y) * sy,
            v.texCoord.x,
            v.texCoord.y,
            static_cast<uint8_t>(mulDiv255(c.r, c.a)),
            static_cast<uint8_t>(mulDiv255(c.g, c.a)),
            static_cast<uint8_t>(mulDiv255(c.b, c.a)),
            c.a};
}

void SoftwareRenderer::addPolygon(Texture* texture, const raster::PixelVertex* corners, int count, const BlendFunc& blend)
{
    if (commands_.empty()) beginFrame();
    raster::Primitive p;
    if (!raster::setUp(p, corners, count, texture, blendOf(blend), target())) return;
    // Holds a reference while the recorded primitive points at the texture. Only the latest entry
    // is checked, so alternating textures are listed repeatedly.
    if (texture && (textures_.empty() || textures_.back().get() != texture)) textures_.emplace_back(texture);
    raster::Command c;
    c.kind = raster::Command::Kind::DRAW;
    // Taken before the push, so it is the index the primitive is about to get.
    c.value = static_cast<uint32_t>(primitives_.size());
    primitives_.push_back(p);
    commands_.push_back(c);
}

void SoftwareRenderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend)
{
    // Leftover vertices are ignored: 7 vertices draw two triangles.
    for (size_t i = 0; i + 2 < count; i += 3) {
        raster::PixelVertex corners[3] = {toPixel(vertices[i]), toPixel(vertices[i + 1]), toPixel(vertices[i + 2])};
        addPolygon(texture, corners, 3, blend);
    }
}

void SoftwareRenderer::drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend)
{
    // around the outline: bottom left, bottom right, top right, top left
    raster::PixelVertex outline[4] = {toPixel(corners[0]), toPixel(corners[1]), toPixel(corners[3]), toPixel(corners[2])};
    addPolygon(texture, outline, 4, blend);
}

void SoftwareRenderer::beginClip(float alphaThreshold)
{
    if (commands_.empty()) beginFrame();
    raster::Command c;
    c.kind = raster::Command::Kind::CLIP_BEGIN;
    c.everyPixel = alphaThreshold >= 1;
    // The fraction is cut off, so 0.5 becomes 127.
    c.threshold = static_cast<uint8_t>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255);
    commands_.push_back(c);
    // Each nesting level needs its own mask; masks are kept for later frames until the size
    // changes.
    ++clipDepth_;
    while (masks_.size() < static_cast<size_t>(clipDepth_)) masks_.emplace_back(pixels_.size(), 0);
}

void SoftwareRenderer::applyClip(bool inverted)
{
    if (clipDepth_ == 0) return;
    raster::Command c;
    c.kind = raster::Command::Kind::CLIP_APPLY;
    c.inverted = inverted;
    commands_.push_back(c);
}

void SoftwareRenderer::endClip()
{
    // An endClip without a beginClip is ignored, so the depth cannot go negative.
    if (clipDepth_ == 0) return;
    raster::Command c;
    c.kind = raster::Command::Kind::CLIP_END;
    commands_.push_back(c);
    --clipDepth_;
}

Color4B SoftwareRenderer::readPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::BLACK;
    return unpack(pixels_[static_cast<size_t>(y) * width_ + x]);
}

Color4B SoftwareRenderer::readDesignPoint(const Vec2& point) const
{
    const Rect& vp = projection_.viewport;
    const Size& design = projection_.design;
    float sx = design.width > 0 ? vp.size.width / design.width : 1;
    float sy = design.height > 0 ? vp.size.height / design.height : 1;
    // floor picks the pixel containing the point; a plain cast would pull -0.3 into column 0.
    return readPixel(static_cast<int>(std::floor(vp.origin.x + point.x * sx)),
                     static_cast<int>(std::floor(vp.origin.y + (design.height - point.y) * sy)));
}

bool SoftwareRenderer::saveScreenshot(const std::string& path)
{
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Color4B c = unpack(pixels_[i]);
        rgba[i * 4] = c.r;
        rgba[i * 4 + 1] = c.g;
        rgba[i * 4 + 2] = c.b;
        rgba[i * 4 + 3] = c.a;
    }
    // The surface borrows the memory of rgba without copying it, so rgba must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) log("cannot write the screenshot %s", path.c_str());
    return ok;
}

} // namespace engine
