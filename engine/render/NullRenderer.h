#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// The headless backend: draws nothing and costs nothing.
class NullRenderer : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(Texture*, const Vertex*, size_t, const BlendFunc&) override {}
    void drawQuad(Texture*, const Vertex[4], const BlendFunc&) override {}
    void beginClip(float) override {}
    void applyClip(bool) override {}
    void endClip() override {}
};

} // namespace engine
