/*
 * Implements clickable nodes that keep an enabled and a selected flag and run a callback when
 * activated. The base class holds the flags and the callback, while the derived items add child
 * nodes as a face and change how it looks when a flag changes. MenuItemLabel recolours a single
 * face; MenuItemSprite keeps up to three pictures as children and shows one of them. MenuItemImage
 * loads pictures by name and hands them to the sprite version. Face pointers are not counted
 * references: the child list keeps those nodes alive.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(const MenuCallback& callback) { return createWithInit<MenuItem>(callback); }

// The position marks the item's centre, which the menu's alignment functions rely on.
MenuItem::MenuItem() { anchor_ = Vec2::ANCHOR_MIDDLE; }

bool MenuItem::init() { return Node::init(); }

bool MenuItem::init(const MenuCallback& callback)
{
    if (!Node::init()) return false;
    callback_ = callback;
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // the callback may remove the item (or the whole menu)
    retain();
    // Called through a copy, so a callback that replaces callback_ does not destroy the function
    // that is still running.
    MenuCallback callback = callback_;
    callback(this);
    release();
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback)
{
    return createWithInit<MenuItemLabel>(label, callback);
}

bool MenuItemLabel::init(Node* label, const MenuCallback& callback)
{
    // The label is checked before any base setup, so a missing face makes init fail.
    if (!label || !MenuItem::init(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label_) removeChild(label_);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    enabledColor_ = label->getColor();
    // The bounding box counts the label's own scale: a face 100 wide at scale 0.5 gives an item 50
    // wide.
    setContentSize(label->getBoundingBox().size);
}

void MenuItemLabel::setString(const std::string& text)
{
    // A face that is not a Label is left as it is. The new text changes the extent, so the touch
    // area is measured again.
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        setContentSize(label->getBoundingBox().size);
    }
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Acts just on a real change. Disabling twice would otherwise save the grey as the enabled
    // colour, and enabling could not bring the original back.
    if (enabled_ != enabled && label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            // Saved at this moment, so a colour given to the face while enabled is the one
            // restored.
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback)
{
    return createWithInit<MenuItemSprite>(normal, selected, disabled, callback);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback)
{
    if (!normal || !MenuItem::init(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image, int z)
{
    // Setting the same node again must stop here, as removing it could free it before it is added
    // back.
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, z);
    }
    // A new picture may belong to a state that is not current, so visibility is worked out again.
    showState();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replace(normal_, image, 0);
    // Only the normal picture sets the touch area. Its content size is used, so its scale does not
    // count, and a null picture leaves the size unchanged.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selectedImage_, image, 0); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image, 0); }

void MenuItemSprite::showState()
{
    Node* shown = normal_;
    // Disabled outranks selected: a disabled item that is still pressed shows its disabled
    // picture, or the normal one if it has none.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    // The flag must change first, because showState reads it.
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showState();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showState();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback)
{
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback)
{
    return createWithInit<MenuItemImage>(normal, selected, disabled, callback);
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const MenuCallback& callback)
{
    // An empty name becomes a null picture. That is allowed for the selected and disabled states,
    // but an empty normal name makes the base init fail.
    auto picture = [](const std::string& name) -> Node* { return name.empty() ? nullptr : Sprite::create(name); };
    return MenuItemSprite::init(picture(normal), picture(selected), picture(disabled), callback);
}

} // namespace engine
