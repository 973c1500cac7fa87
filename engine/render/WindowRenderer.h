#pragma once

#include <cstdint>
#include <string>

#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The window backend: a resizable SDL window showing each frame with the show-all letterbox. Frames are drawn
/// by the software rasteriser at the window's size and presented through an SDL renderer, so the window shows
/// exactly what a screenshot holds. The caller paces the frames.
class WindowRenderer : public Renderer {
public:
    /// Opens a window of a title and a size in pixels; isOpen() tells whether SDL could.
    WindowRenderer(const std::string& title, int width, int height);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    /// Whether the window exists.
    bool isOpen() const { return renderer_ != nullptr; }
    /// The SDL id of the window, to match window events.
    uint32_t getWindowId() const;

    /// Takes the window's current size into the director's view (so a resize keeps the letterbox), then starts.
    void beginFrame() override;
    /// Rasterises the frame and presents it.
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const BlendFunc& blend) override;
    void drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend) override;
    void beginClip(float alphaThreshold) override;
    void applyClip(bool inverted) override;
    void endClip() override;
    bool saveScreenshot(const std::string& path) override;

private:
    SoftwareRenderer frame_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool initialisedVideo_ = false;
};

} // namespace engine
