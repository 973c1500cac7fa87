/*
 * Keeps an ordered list of items and stacks them inside the scroll view's inner container. Changes
 * to the items, margin, gravity or view size end in refreshView, which recomputes the container's
 * size and the item positions from items_. Touches are traced back to an item index, which is
 * stored in selected_ and reported through notify.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() { return createWithInit<ListView>(); }

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

void ListView::insertCustomItem(Widget* item, int index)
{
    // Null and items already in the list are ignored, so items_ holds no nulls and no duplicates.
    if (!item || getIndex(item) >= 0) return;
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    addChild(item);
    items_.insert(items_.begin() + index, item);
    refreshView();
}

void ListView::removeItem(int index)
{
    Widget* item = getItem(index);
    if (!item) return;
    items_.erase(items_.begin() + index);
    removeChild(item, true);
    // Removing the last of three items while it is selected leaves index 2 out of range, so the
    // selection is cleared.
    if (selected_ >= static_cast<int>(items_.size())) selected_ = -1;
    refreshView();
}

// On an empty list this passes -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems()
{
    items_.clear();
    removeAllChildren();
    selected_ = -1;
    refreshView();
}

Widget* ListView::getItem(int index) const
{
    return index < 0 || index >= static_cast<int>(items_.size()) ? nullptr : items_[static_cast<size_t>(index)];
}

int ListView::getIndex(Widget* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setItemsMargin(float margin)
{
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    gravity_ = gravity;
    refreshView();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::refreshView()
{
    if (!getInnerContainer()) return;
    bool vertical = getDirection() != Direction::HORIZONTAL;
    float total = 0;
    for (Widget* item : items_) total += vertical ? item->getContentSize().height : item->getContentSize().width;
    // Margins lie only between items: two items 40 and 60 high with a margin of 10 need 110.
    if (items_.size() > 1) total += margin_ * static_cast<float>(items_.size() - 1);
    Size inner = vertical ? Size(contentSize_.width, total) : Size(total, contentSize_.height);
    setInnerContainerSize(inner);
    // Read back because the container may be larger than the size asked for. At a height of 110,
    // the example's first item has its bottom at 70 and the second at 0.
    const Size& area = getInnerContainerSize();
    // Vertical lists fill from the top, horizontal ones from the left.
    float cursor = vertical ? area.height : 0;
    for (Widget* item : items_) {
        const Size& s = item->getContentSize();
        // A position places the anchor point, so the anchor's offset is added to the wanted bottom
        // left corner.
        Vec2 anchor = item->getAnchorPointInPoints();
        if (vertical) {
            float x = gravity_ == Gravity::LEFT ? 0 : gravity_ == Gravity::RIGHT ? area.width - s.width
                                                                                 : (area.width - s.width) / 2;
            item->setPosition(x + anchor.x, cursor - s.height + anchor.y);
            cursor -= s.height + margin_;
        } else {
            float y = gravity_ == Gravity::BOTTOM ? 0 : gravity_ == Gravity::TOP ? area.height - s.height
                                                                                 : (area.height - s.height) / 2;
            item->setPosition(cursor + anchor.x, y + anchor.y);
            cursor += s.width + margin_;
        }
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // The item is the sender or the item that holds it.
    int index = -1;
    // A parent that is not a widget casts to null, which is never in items_, so the walk goes on
    // upwards.
    for (Node* n = sender; n && index < 0; n = n->getParent()) index = getIndex(dynamic_cast<Widget*>(n));
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (index < 0) return;
    if (type == TouchEventType::BEGAN) {
        // Stored before the event goes out, as listeners learn the item from getCurSelectedIndex.
        selected_ = index;
        notify(EventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && sender->isHighlighted()) {
        // Still highlighted: released on the item and not taken over by a scroll.
        notify(EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::notify(EventType type)
{
    // The list is retained and the callback copied, so a listener may release the list or replace
    // itself while it runs.
    RefPtr<ListView> keep(this);
    if (EventCallback callback = selectCallback_) callback(this, type);
}

} // namespace engine::ui
