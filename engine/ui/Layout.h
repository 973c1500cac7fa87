#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

/// Where a widget's picture comes from: a picture file, or a sprite frame of a loaded sheet.
enum class TextureResType { LOCAL, PLIST };

/// A panel: a widget that groups others, with an optional background colour or picture and optional clipping.
class Layout : public Widget {
public:
    /// How the background colour is drawn.
    enum class BackGroundColorType { NONE, SOLID };

    /// A new empty panel (anchor at its bottom left).
    static Layout* create();
    bool init() override;

    /// Whether children are cut to the panel's rectangle (and take no touches outside it).
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

    /// A picture stretched over the whole panel; an empty name removes it.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return bgFile_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    bool clipsTouches() const override { return clipping_; }
    void onSizeChanged() override;

private:
    void fitBackGroundImage();

    bool clipping_ = false;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    std::string bgFile_;
    Sprite* bgImage_ = nullptr;
};

} // namespace engine::ui
