/*
 * Shows software-rasterised frames in an SDL window. The constructor opens the window and settles
 * on one of two ways to present, an accelerated SDL renderer or the window surface; if any step
 * fails, the presentation stays NONE and isOpen() is false. Draw and clip calls go straight to
 * frame_, and nothing reaches the window until endFrame, which finishes the frame and then copies
 * the rows that changed. An SDL event watch shares the exposed_ pair with this path to ask for a
 * whole copy.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"

namespace engine {

namespace {
// Whether the machine shows a GPU the process could open (a DRM render or card node).
bool hasGpuDevice()
{
    std::error_code error;
    // With the error code, a directory that is missing or cannot be opened gives an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// The name of the GL implementation behind the current context, or "" when it cannot be asked.
std::string glRendererName()
{
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER = 0x1F01;
    // Looked up at run time, so the program needs no GL library at link time. The answer belongs
    // to the current context, so this is called after the renderer has been created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's and others' CPU rasterisers: presenting through them costs more than the game's own drawing.
bool isSoftwareGl(std::string name)
{
    // Works on its own copy of the name, so the words below match in whatever case the driver
    // reports them.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// A window shown again after being covered must be presented whole.
int watchExposure(void* data, SDL_Event* event)
{
    // The pair is the renderer's exposed_: the window id to match and the flag to raise. SDL
    // ignores what a watch returns.
    auto* pending = static_cast<std::pair<uint32_t, bool>*>(data);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
        event->window.windowID == pending->first)
        pending->second = true;
    return 1;
}
} // namespace

WindowRenderer::WindowRenderer(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot open a window: %s", SDL_GetError());
        return;
    }
    // Remembered separately from window_, because the returns below leave video started without a
    // window and the destructor must still shut it down.
    initialisedVideo_ = true;
    // Without a display SDL quietly picks a driver that shows nothing; only a user who names one gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER); // the hint, or else the environment's SDL_VIDEODRIVER
    if (invisible && !(named && *named)) {
        log("cannot open a window: no display (SDL fell back to its %s driver)", driver);
        return;
    }
    SDL_Rect usable;
    // If the bounds cannot be read, the requested size is used as it is.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fitInside(usable.w, usable.h, width, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        log("cannot open a window: %s", SDL_GetError());
        return;
    }
    // The id must be in place before the watch can compare against it. The flag starts true so the
    // first frame is presented whole.
    exposed_ = {SDL_GetWindowID(window_), true};
    SDL_AddEventWatch(watchExposure, &exposed_);
    choosePresentation();
}

void WindowRenderer::fitInside(int areaWidth, int areaHeight, int& width, int& height)
{
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) return;
    if (width <= areaWidth && height <= areaHeight) return;
    // The smaller of the two scales, in 64-bit so no product overflows; never below one pixel.
    if (static_cast<int64_t>(width) * areaHeight > static_cast<int64_t>(height) * areaWidth) {
        // The width is the tighter side. The height is worked out first because it needs the old
        // width: 1920 × 1080 into 1280 × 1024 gives 1080 * 1280 / 1920 = 720, so 1280 × 720.
        height = std::max<int>(1, static_cast<int>(static_cast<int64_t>(height) * areaWidth / width));
        width = areaWidth;
    } else {
        width = std::max<int>(1, static_cast<int>(static_cast<int64_t>(width) * areaHeight / height));
        height = areaHeight;
    }
}

WindowRenderer::~WindowRenderer()
{
    // The watch goes first, as it holds a pointer into this object. The rest is released in
    // reverse order of creation; surface_ is not freed here because it belongs to the window.
    if (window_) SDL_DelEventWatch(watchExposure, &exposed_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialisedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::choosePresentation()
{
    // SDL would otherwise back the window surface with its accelerated renderer, which is the cost avoided here
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Carries the outcome of each attempt to the log line, so a fall back to the window surface
    // also tells why.
    std::string reason = "no GPU device";
    if (hasGpuDevice()) {
        reason = "GPU device";
        if (openAccelerated(reason)) {
            presentation_ = Presentation::ACCELERATED;
            log("window presents through the accelerated renderer (%s)", reason.c_str());
            return;
        }
    }
    // SDL does not allow a window surface beside a renderer on the same window, so this relies on
    // openAccelerated having destroyed its renderer when it returned false.
    if (SDL_GetWindowSurface(window_)) {
        presentation_ = Presentation::WINDOW_SURFACE;
        log("window presents through the window surface (%s)", reason.c_str());
        return;
    }
    log("cannot draw into the window: %s", SDL_GetError());
}

bool WindowRenderer::openAccelerated(std::string& reason)
{
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        reason = std::string("no accelerated renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    std::string driver = info.name ? info.name : "?";
    // The prefix also matches SDL's OpenGL ES drivers. Other drivers have no GL context to ask, so
    // for them the driver's own name is what gets tested and logged.
    std::string gl = driver.rfind("opengl", 0) == 0 ? glRendererName() : "";
    reason = gl.empty() ? driver : driver + ": " + gl;
    if (!isSoftwareGl(gl) && !isSoftwareGl(driver)) return true;
    reason = "software GL: " + (gl.empty() ? driver : gl);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
}

// SDL uses 0 for no window, so an event for a real window cannot match it.
uint32_t WindowRenderer::getWindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void WindowRenderer::beginFrame()
{
    View* view = Director::getInstance()->getOpenGLView();
    // A pinned renderer keeps its view size whatever the window does.
    if (window_ && view && !pinned_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A zero size is skipped and the view keeps its last one; an unchanged size does not set
        // the view again.
        if (w > 0 && h > 0 && (view->getFrameSize().width != w || view->getFrameSize().height != h))
            view->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    }
    // When pinned, this object's projection is handed to the rasteriser first; afterwards the one
    // the rasteriser settled on is copied back, so both agree during the frame.
    if (pinned_) frame_.setProjection(projection_);
    frame_.beginFrame();
    projection_ = frame_.getProjection();
}

void WindowRenderer::endFrame()
{
    // Must come before presenting, which reads the finished pixels and the changed rows.
    frame_.endFrame();
    if (presentation_ == Presentation::WINDOW_SURFACE) presentToSurface();
    else if (presentation_ == Presentation::ACCELERATED) presentAccelerated();
}

std::vector<SDL_Rect> WindowRenderer::rowsToPresent(int width, int height, bool whole)
{
    std::vector<SDL_Rect> rects;
    if (whole || exposed_.second) {
        // Asking uses up the request, so call this once per presented frame, and only when the
        // copy will follow.
        exposed_.second = false;
        rects.push_back({0, 0, width, height});
        return rects;
    }
    // Reached only when the target is as large as the frame and still holds the previous one, so
    // the changed rows are enough. No changed rows gives an empty list.
    for (const RowRange& r : frame_.getChangedRows())
        rects.push_back({0, r.begin, width, std::min(r.end, height) - r.begin});
    return rects;
}

void WindowRenderer::presentToSurface()
{
    // Fetched every frame, because SDL replaces the surface when the window is resized and the old
    // pointer is then dead.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    // The frame and the window can differ in size, so only the part they share is copied.
    int w = std::min(frame_.getWidth(), s->w), h = std::min(frame_.getHeight(), s->h);
    // a new surface (after a resize) holds nothing yet
    bool whole = s != surface_ || w != frame_.getWidth() || h != frame_.getHeight();
    // Remembered only when the frame covers it. An 800 × 600 frame on a 1000 × 700 surface leaves
    // null here, so the next frame is copied whole again.
    surface_ = w == s->w && h == s->h ? s : nullptr;
    std::vector<SDL_Rect> rects = rowsToPresent(w, h, whole);
    if (rects.empty()) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Rows are stepped by the frame's full width in the source and by the surface's pitch in the
    // target, as either may be wider than the copied part.
    const uint32_t* pixels = frame_.getPixels();
    for (const SDL_Rect& r : rects)
        SDL_ConvertPixels(w, r.h, SDL_PIXELFORMAT_RGBA32, pixels + static_cast<size_t>(r.y) * frame_.getWidth(),
                          frame_.getWidth() * 4, s->format->format,
                          static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(r.y) * s->pitch, s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void WindowRenderer::presentAccelerated()
{
    int w = frame_.getWidth(), h = frame_.getHeight();
    bool whole = false;
    if (!texture_ || w != textureWidth_ || h != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        // A new texture has undefined contents, so every row must be uploaded once.
        whole = true;
        if (!texture_) {
            log("cannot draw into the window: %s", SDL_GetError());
            // texture_ is null here, so the next frame tries again.
            return;
        }
    }
    std::vector<SDL_Rect> rects = rowsToPresent(w, h, whole);
    // Without a present, the window keeps showing the last frame.
    if (rects.empty()) return;
    // the surface is opaque, so its premultiplied bytes are also the straight ones
    for (const SDL_Rect& r : rects)
        SDL_UpdateTexture(texture_, &r, frame_.getPixels() + static_cast<size_t>(r.y) * w, w * 4);
    // The back buffer is undefined after a present, so the whole texture is drawn again even when
    // few rows were uploaded. The null rectangles stretch it over the full output.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void WindowRenderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend)
{
    frame_.drawTriangles(texture, vertices, count, blend);
}

void WindowRenderer::drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend)
{
    frame_.drawQuad(texture, corners, blend);
}

void WindowRenderer::beginClip(float alphaThreshold) { frame_.beginClip(alphaThreshold); }

void WindowRenderer::applyClip(bool inverted) { frame_.applyClip(inverted); }

void WindowRenderer::endClip() { frame_.endClip(); }

// Read from the rasteriser's frame and not from the screen, so a covered window does not affect
// it.
bool WindowRenderer::saveScreenshot(const std::string& path) { return frame_.saveScreenshot(path); }

} // namespace engine
