/*
 * Draws a panel's background and, with clipping on, confines what the panel and its children draw
 * to its rectangle. The colour is a quad sent from draw, while the picture is a separate renderer
 * that is refitted whenever the panel's size changes. The visit method wraps the base traversal in
 * a clip.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

namespace {
// The four corners of a node-space rectangle in world space, in the order the renderer takes them.
void corners(const AffineTransform& t, const Size& size, const Color4B& color, Vertex out[4])
{
    const Vec2 p[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) out[i] = Vertex{t.apply(p[i]), color, Vec2()};
}
} // namespace

Layout* Layout::create() { return createWithInit<Layout>(); }

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type)
{
    // The old picture goes first, so an empty name or a failed load leaves the panel with none.
    if (bgImage_) {
        removeRenderer(bgImage_);
        bgImage_ = nullptr;
    }
    bgFile_ = file;
    if (file.empty()) return;
    bgImage_ = createPicture(file, type);
    if (!bgImage_) return;
    bgImage_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(bgImage_, -1);
    fitBackGroundImage();
}

void Layout::fitBackGroundImage()
{
    if (!bgImage_) return;
    const Size& picture = bgImage_->getContentSize();
    bgImage_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    // A picture with a zero side keeps its scale, which avoids dividing by zero. A 50 by 50
    // picture in a 200 by 100 panel is scaled by 4 and 2.
    if (picture.width > 0 && picture.height > 0)
        bgImage_->setScale(contentSize_.width / picture.width, contentSize_.height / picture.height);
}

void Layout::onSizeChanged() { fitBackGroundImage(); }

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    if (!visible_) return;
    if (!clipping_ || !renderer) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    Vertex shape[4];
    corners(getNodeToParentTransform().then(parentTransform), contentSize_, Color4B::WHITE, shape);
    // The quad drawn between beginClip and applyClip is the clip shape, and what follows until
    // endClip is cut to it, so this order must be kept.
    renderer->beginClip(1.0f);
    renderer->drawQuad(nullptr, shape, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer->applyClip(false);
    Widget::visit(renderer, parentTransform);
    renderer->endClip();
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (renderer && colorType_ == BackGroundColorType::SOLID) {
        Vertex quad[4];
        // The two opacities multiply: 128 and 128 give 128 * 128 / 255 = 64.
        auto alpha = static_cast<uint8_t>(bgOpacity_ * getDisplayedOpacity() / 255);
        corners(transform, contentSize_, Color4B(bgColor_, alpha), quad);
        renderer->drawQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    Widget::draw(renderer, transform);
}

} // namespace engine::ui
