#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

/// A button: a normal, a pressed and a disabled picture and an optional title. Without a pressed picture it
/// grows a little while pressed; without a disabled picture it turns grey when disabled.
class Button : public Widget {
public:
    /// A button without pictures.
    static Button* create();
    /// A button of up to three pictures (empty names for none).
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    Button() = default;
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    /// The title drawn over the pictures (system font, centred).
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    void setTitleColor(const Color3B& color);
    /// The label of the title.
    Label* getTitleRenderer() const { return title_; }

    /// How much the button grows while pressed when it has no pressed picture (0.1: a tenth).
    void setZoomScale(float scale) { zoom_ = scale; }
    float getZoomScale() const { return zoom_; }
    /// True: the size follows the normal picture; false: the pictures stretch over the size. Giving a size sets it
    /// false.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    /// The sprite shown now.
    Sprite* getVirtualRenderer() const;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    enum class Look { NORMAL, PRESSED, DISABLED };
    void show(Look look);
    void fit();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool hasPressed_ = false, hasDisabled_ = false;
    Label* title_ = nullptr;
    float zoom_ = 0.1f;
    bool ignoreSize_ = true, fitting_ = false;
    Look look_ = Look::NORMAL;
};

} // namespace engine::ui
