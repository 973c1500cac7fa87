#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// What a menu item calls when activated: the item itself is passed.
using MenuCallback = std::function<void(Ref* sender)>;

/// A button of a menu: selected while a finger is on it, activated when the finger lifts on it.
class MenuItem : public Node {
public:
    /// An invisible item calling back.
    static MenuItem* create(const MenuCallback& callback = nullptr);

    /// Use the create functions; public so createWithInit can build it.
    MenuItem();
    bool init() override;
    bool init(const MenuCallback& callback);

    /// Runs the callback when enabled.
    virtual void activate();
    /// The finger came onto the item.
    virtual void selected() { selected_ = true; }
    /// The finger left or lifted.
    virtual void unselected() { selected_ = false; }
    /// A disabled item ignores touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    /// The item's area in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A menu item showing any node as its face (a label or a picture); greyed when disabled.
class MenuItemLabel : public MenuItem {
public:
    /// An item showing a node; none without one.
    static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);

    bool init(Node* label, const MenuCallback& callback);
    /// The face; the item takes its size.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    /// Changes the text when the face is a label.
    void setString(const std::string& text);
    /// The face's colour while disabled.
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
};

/// A menu item with a picture per state: normal, selected (pressed) and disabled; missing ones show the normal.
class MenuItemSprite : public MenuItem {
public:
    /// An item of up to three pictures; none without a normal one.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback)
    {
        return create(normal, selected, nullptr, callback);
    }

    bool init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replace(Node*& slot, Node* image, int z);
    void showState();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

/// A menu item made from picture files (or sprite frames, see Sprite::create); an empty name means none.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const MenuCallback& callback = nullptr);

    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const MenuCallback& callback);
};

} // namespace engine
