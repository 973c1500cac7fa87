/*
 * Shows one sprite centred in the widget, with either the widget sized to the picture or the
 * picture stretched to the widget. Loading, resizing and switching the mode all end in fit(),
 * which applies the current mode.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Pictures.h"

namespace engine::ui {

ImageView* ImageView::create() { return createWithInit<ImageView>(); }

ImageView* ImageView::create(const std::string& file, TextureResType type)
{
    return createWithInit<ImageView>(file, type);
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    picture_ = Sprite::create();
    addRenderer(picture_);
    return true;
}

bool ImageView::init(const std::string& file, TextureResType type)
{
    if (!init()) return false;
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type)
{
    if (file.empty()) return;
    file_ = file;
    changePicture(picture_, file, type);
    fit();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreSize_ = ignore;
    fit();
}

void ImageView::onSizeChanged()
{
    // Ignores the size fit() sets itself, which would otherwise switch the widget to stretching.
    if (fitting_) return;
    ignoreSize_ = false;
    fit();
}

void ImageView::fit()
{
    const Size& picture = picture_->getContentSize();
    if (ignoreSize_) {
        fitting_ = true;
        setContentSize(picture);
        fitting_ = false;
        picture_->setScale(1);
    } else if (picture.width > 0 && picture.height > 0) {
        // A 40x40 picture in an 80x20 widget is scaled by 2 and 0.5; proportions are not kept.
        picture_->setScale(contentSize_.width / picture.width, contentSize_.height / picture.height);
    }
    picture_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    picture_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

} // namespace engine::ui
