#pragma once

// Shared by the drawing tests: a small offscreen surface and pictures made on the spot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace rendertest {

using engine::Color4B;

/// A picture's colour at a pixel (x right, y down).
using Painter = std::function<Color4B(int x, int y)>;

/// Straight RGBA bytes of a painted picture.
inline std::vector<uint8_t> paint(int w, int h, const Painter& painter)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = painter(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return rgba;
}

/// A texture of a painted picture.
inline engine::Texture* makeTexture(int w, int h, const Painter& painter)
{
    std::vector<uint8_t> rgba = paint(w, h, painter);
    return engine::Texture::createWithStraightRgba(w, h, rgba.data());
}

/// Writes a painted picture as a PNG file.
inline bool writePng(const std::string& path, int w, int h, const Painter& painter)
{
    std::vector<uint8_t> rgba = paint(w, h, painter);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

/// A fresh folder under the test's writable folder.
inline std::string scratchFolder(const std::string& name)
{
    std::string dir = engine::FileUtils::getInstance()->getWritablePath() + name + "/";
    engine::FileUtils::getInstance()->createDirectory(dir);
    return dir;
}

/// Whether two colours differ by at most a tolerance in every channel.
inline ::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 2)
{
    int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b),
                      std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

/// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines()
    {
        lines().clear();
        engine::Log::setObserver([](const std::string& line) { lines().push_back(line); });
    }
    ~LogLines() { engine::Log::setObserver(nullptr); }
    /// How many lines equal the text.
    size_t count(const std::string& text) const { return std::count(lines().begin(), lines().end(), text); }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
};

/// A scene drawn offscreen on a surface of its own size, pixel for pixel; y up as in the design area.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// Draws a node tree on a surface of a size.
    void render(engine::Node* root, int w = 64, int h = 64)
    {
        renderer.setProjection(engine::Projection::identity(engine::Size(float(w), float(h))));
        renderer.beginFrame();
        root->visit(&renderer, engine::AffineTransform::IDENTITY);
        renderer.endFrame();
    }
    /// The colour at a design point (centre of the pixel holding it).
    Color4B at(float x, float y) const { return renderer.readDesignPoint(engine::Vec2(x, y)); }

    engine::SoftwareRenderer renderer{2};
};

} // namespace rendertest
