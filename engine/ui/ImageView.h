#pragma once

#include <string>

#include "engine/ui/Layout.h"

namespace engine::ui {

/// A picture widget: as large as its picture, or the picture stretched over a size given to it.
class ImageView : public Widget {
public:
    /// An image view without a picture.
    static ImageView* create();
    /// An image view of a picture file or sprite frame.
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    ImageView() = default;
    bool init() override;
    bool init(const std::string& file, TextureResType type);

    /// Shows another picture.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return file_; }
    /// True: the size follows the picture; false: the picture stretches over the size. Giving a size sets it false.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    /// The sprite that shows the picture.
    Sprite* getVirtualRenderer() const { return picture_; }

protected:
    void onSizeChanged() override;

private:
    void fit();

    Sprite* picture_ = nullptr;
    std::string file_;
    bool ignoreSize_ = true;
    bool fitting_ = false;
};

} // namespace engine::ui
