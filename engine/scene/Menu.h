#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

/// A layer of menu items taking touches one at a time: a press selects the item under the finger (following it
/// as it moves), lifting the finger on it activates it. A touch that starts on no enabled, visible item passes on.
class Menu : public Layer {
public:
    /// An empty menu at the origin.
    static Menu* create();
    /// A menu of items.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    /// A menu of one item.
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    /// A menu of several items.
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest)
    {
        return createWithArray({first, rest...});
    }

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    /// A disabled menu ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Stacks the items top to bottom around the menu's origin.
    void alignItemsVertically(float padding = 5);
    /// Lines the items up left to right around the menu's origin.
    void alignItemsHorizontally(float padding = 5);
    /// The item being pressed, or none.
    MenuItem* getSelectedItem() const { return selected_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool shownOnScreen() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selected_;  // held, so an item removed while pressed stays safe
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
