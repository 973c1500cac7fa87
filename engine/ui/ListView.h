#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

/// A scroll view that stacks its items top to bottom (or left to right) with a margin between them.
class ListView : public ScrollView {
public:
    /// Where items sit across the list: the first three for vertical lists, the others for horizontal ones.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    /// A touch began on an item, and ended on it without scrolling.
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    /// Called with the list and the event; getCurSelectedIndex tells the item.
    using EventCallback = std::function<void(Ref*, EventType)>;

    /// A new empty vertical list.
    static ListView* create();
    ListView() = default;

    /// Appends an item.
    void pushBackCustomItem(Widget* item);
    /// Inserts an item at an index (clamped).
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    /// The item of an index, or none.
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    /// The index of an item, or -1.
    int getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    /// The item last touched, or -1.
    int getCurSelectedIndex() const { return selected_; }
    /// Lays the items out again (after an item changed its size).
    void refreshView();

    using ScrollView::addEventListener;
    /// The selection listener; empty for none.
    void addEventListener(EventCallback callback) { selectCallback_ = std::move(callback); }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    void onSizeChanged() override;

private:
    void notify(EventType type);

    std::vector<Widget*> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    int selected_ = -1;
    EventCallback selectCallback_;
};

} // namespace engine::ui
