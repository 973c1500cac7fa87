#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"

namespace engine {

WindowRenderer::WindowRenderer(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot open a window: %s", SDL_GetError());
        return;
    }
    initialisedVideo_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        log("cannot open a window: %s", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) log("cannot draw into the window: %s", SDL_GetError());
}

WindowRenderer::~WindowRenderer()
{
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialisedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t WindowRenderer::getWindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void WindowRenderer::beginFrame()
{
    View* view = Director::getInstance()->getOpenGLView();
    if (window_ && view && !pinned_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0 && (view->getFrameSize().width != w || view->getFrameSize().height != h))
            view->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    }
    if (pinned_) frame_.setProjection(projection_);
    frame_.beginFrame();
    projection_ = frame_.getProjection();
}

void WindowRenderer::endFrame()
{
    frame_.endFrame();
    if (!renderer_) return;
    int w = frame_.getWidth(), h = frame_.getHeight();
    if (!texture_ || w != textureWidth_ || h != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        if (!texture_) {
            log("cannot draw into the window: %s", SDL_GetError());
            return;
        }
    }
    // the surface is opaque, so its premultiplied bytes are also the straight ones
    SDL_UpdateTexture(texture_, nullptr, frame_.getPixels(), w * 4);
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

bool WindowRenderer::saveScreenshot(const std::string& path) { return frame_.saveScreenshot(path); }

} // namespace engine
