#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

/// The window backend: a resizable SDL window showing each frame with the show-all letterbox. Frames are drawn
/// by the software rasteriser at the window's size, so the window shows exactly what a screenshot holds; only
/// the rows that changed are presented. The caller paces the frames.
class WindowRenderer : public Renderer {
public:
    /// How finished frames reach the screen.
    enum class Presentation { NONE, WINDOW_SURFACE, ACCELERATED };

    /// Opens a window of a title and a size in pixels, made smaller (same aspect) when the display's usable area
    /// cannot hold it; isOpen() tells whether SDL could show one.
    WindowRenderer(const std::string& title, int width, int height);
    /// Shrinks a size, keeping its aspect, to the largest that fits an area; a size that fits stays.
    static void fitInside(int areaWidth, int areaHeight, int& width, int& height);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    /// Whether the window exists and frames can reach it.
    bool isOpen() const { return presentation_ != Presentation::NONE; }
    /// The path chosen at start-up.
    Presentation getPresentation() const { return presentation_; }
    /// The SDL id of the window, to match window events.
    uint32_t getWindowId() const;
    /// The rasteriser drawing the frames (its statistics and settings).
    SoftwareRenderer& getFrameRenderer() { return frame_; }

    /// Takes the window's current size into the director's view (so a resize keeps the letterbox), then starts.
    void beginFrame() override;
    /// Rasterises what changed and presents it.
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend) override;
    void drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend) override;
    void beginClip(float alphaThreshold) override;
    void applyClip(bool inverted) override;
    void endClip() override;
    bool saveScreenshot(const std::string& path) override;

private:
    void choosePresentation();
    bool openAccelerated(std::string& reason);
    std::vector<SDL_Rect> rowsToPresent(int width, int height, bool whole);
    void presentToSurface();
    void presentAccelerated();

    SoftwareRenderer frame_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window surface last presented to (SDL replaces it on resize)
    int textureWidth_ = 0, textureHeight_ = 0;
    Presentation presentation_ = Presentation::NONE;
    std::pair<uint32_t, bool> exposed_{0, true};  // the window's id, and whether it needs presenting whole
    bool initialisedVideo_ = false;
};

} // namespace engine
