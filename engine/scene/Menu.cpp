/*
 * Turns single touches into presses on the menu's child items and lays those items out in a column
 * or a row. Setup adds the items as children and builds one touch listener, which is registered
 * when the menu enters the scene. A touch then runs through began, moved and ended or cancelled,
 * with itemAt finding the item under the finger each time. Those steps share selected_, the item
 * now pressed, and tracking_, which stays true for the whole touch even while the finger is off
 * the items.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleasedIfInit(menu, menu->initWithArray(items));
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    setPosition(Vec2::ZERO);
    int z = 0;
    // Null entries are skipped and use up no z value. Later items get a higher z, so they draw
    // over earlier ones and win the touch where they overlap.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a raw this, so the listener must not fire once the menu is destroyed.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    return true;
}

void Menu::onEnter()
{
    Layer::onEnter();
    // registered on entering, so a menu re-added after a cleanup still hears touches
    if (!listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit()
{
    // Leaving in mid-press ends the press here, so no item stays highlighted and tracking_ cannot
    // block the next touch after re-entry.
    if (tracking_) onTouchCancelled();
    Layer::onExit();
}

bool Menu::shownOnScreen() const
{
    // isVisible is tested on each ancestor because a hidden parent hides the menu without changing
    // the menu's own flag.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const
{
    const std::vector<Node*>& children = getChildren();
    // the last drawn is on top
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the hit area follow its rotation and scale.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    // A second finger is refused while one is tracked, as selected_ can hold just one press.
    if (tracking_ || !enabled_ || !shownOnScreen()) return false;
    selected_ = itemAt(touch->getLocation());
    if (!selected_) return false;
    tracking_ = true;
    selected_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    MenuItem* now = itemAt(touch->getLocation());
    // Moving within the same item changes nothing. Off the items now is null, which unselects;
    // sliding back onto one selects again.
    if (now == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    tracking_ = false;
    // The local reference keeps the item alive, and the press state is cleared before the callback
    // runs, so a callback that removes the menu finds no press to cancel.
    RefPtr<MenuItem> item = selected_;
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    // the item may have moved since the last move event: only a lift on it counts
    if (itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled()
{
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::alignItemsVertically(float padding)
{
    // Starting at -padding leaves one gap fewer than items. Heights 40 and 20 with padding 5 total
    // 65, so y starts at 32.5 and the centres land at 12.5 and -22.5. This counts on the items'
    // middle anchor.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    // Works from the left edge rightwards, so the first child in draw order is leftmost.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

} // namespace engine
