/*
 * Shows one page at a time from a row of pages as large as the view, and moves the row by swipe or
 * timed slide. The row's offset is scroll_, which at rest is -current_ times the width and which
 * layoutPages turns into page positions. A drag changes it directly; on release scrollToPage
 * starts a slide that update carries out, setting current_ once it ends.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float SLIDE_TIME = 0.2f;
// How far a touch that began on a page's child travels before the view takes it over as a swipe.
constexpr float DRAG_THRESHOLD = 10;
// Past the first or last page a swipe moves the pages only this part of the finger's way.
constexpr float EDGE_RESISTANCE = 0.5f;
} // namespace

PageView* PageView::create() { return createWithInit<PageView>(); }

bool PageView::init()
{
    if (!DragLayout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Layout* page, int index)
{
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::clamp(index, 0, static_cast<int>(pages_.size()));
    page->setContentSize(contentSize_);
    Node::addChild(page, 0);
    pages_.insert(pages_.begin() + index, page);
    // The first page becomes current. Later insertions keep the same page in view: with page 1
    // current, inserting at 0 makes it page 2.
    if (current_ < 0) current_ = 0;
    else if (index <= current_ && pages_.size() > 1) ++current_;
    scroll_ = -static_cast<float>(current_) * contentSize_.width;
    layoutPages();
}

void PageView::removePage(Layout* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<int>(it - pages_.begin()));
}

void PageView::removePageAtIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    Layout* page = pages_[static_cast<size_t>(index)];
    pages_.erase(pages_.begin() + index);
    Node::removeChild(page, true);
    // With pages 0 to 2 and page 2 current, removing page 0 shifts the index to 1, and removing
    // page 2 itself selects page 1.
    if (pages_.empty()) current_ = -1;
    else if (index < current_ || current_ >= static_cast<int>(pages_.size())) --current_;
    // A running slide is dropped, since target_ may no longer match its page.
    sliding_ = false;
    scroll_ = -static_cast<float>(std::max(current_, 0)) * contentSize_.width;
    layoutPages();
}

// Removes from the end, so the remaining pages keep their indices on the way.
void PageView::removeAllPages()
{
    while (!pages_.empty()) removePageAtIndex(static_cast<int>(pages_.size()) - 1);
}

Layout* PageView::getPage(int index) const
{
    return index < 0 || index >= static_cast<int>(pages_.size()) ? nullptr : pages_[static_cast<size_t>(index)];
}

void PageView::layoutPages()
{
    float width = contentSize_.width;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Layout* page = pages_[i];
        Vec2 anchor = page->getAnchorPointInPoints();
        // At width 300 and scroll_ -300, page 1 has its left edge at 0 and page 2 at 300.
        page->setPosition(static_cast<float>(i) * width + scroll_ + anchor.x, anchor.y);
    }
}

void PageView::onSizeChanged()
{
    DragLayout::onSizeChanged();
    for (Layout* page : pages_) page->setContentSize(contentSize_);
    scroll_ = -static_cast<float>(std::max(current_, 0)) * contentSize_.width;
    layoutPages();
}

void PageView::scrollToPage(int index)
{
    if (pages_.empty()) return;
    target_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    sliding_ = true;
    slideFrom_ = scroll_;
    slideElapsed_ = 0;
}

// Jumps at once, ending any slide, and sends no TURNING event.
void PageView::setCurrentPageIndex(int index)
{
    if (pages_.empty()) return;
    sliding_ = false;
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    scroll_ = -static_cast<float>(current_) * contentSize_.width;
    layoutPages();
}

void PageView::update(float dt)
{
    if (!sliding_) return;
    slideElapsed_ += dt;
    // The small tolerance ends the slide on time when the summed steps fall just short of
    // SLIDE_TIME through rounding.
    float t = slideElapsed_ + 1e-4f >= SLIDE_TIME ? 1.0f : slideElapsed_ / SLIDE_TIME;
    float to = -static_cast<float>(target_) * contentSize_.width;
    scroll_ = slideFrom_ + (to - slideFrom_) * t;
    layoutPages();
    if (t < 1) return;
    // The state is settled before the callback, so a listener can start another slide. The event
    // also comes when the slide led back to the page that was already current.
    sliding_ = false;
    current_ = target_;
    RefPtr<PageView> keep(this);
    if (EventCallback callback = eventCallback_) callback(this, EventType::TURNING);
}

void PageView::handlePress(const Vec2& worldPoint)
{
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = worldPoint;
}

void PageView::handleMove(const Vec2& worldPoint)
{
    if (!pressed_ || pages_.empty()) return;
    float dx = worldPoint.x - lastPoint_.x;
    lastPoint_ = worldPoint;
    if (!dragging_) {
        if (std::fabs(worldPoint.x - pressPoint_.x) < DRAG_THRESHOLD) return;
        dragging_ = true;
        sliding_ = false;
        // Movement held back below the threshold is made up here: after a press at 100, a move to
        // 104 does nothing and one to 112 shifts the pages by 12.
        dx = worldPoint.x - pressPoint_.x;
    }
    // The offset runs from 0 at the first page to this value at the last, -600 for three pages of
    // 300. A step of 20 that would end outside counts as 10.
    float last = -static_cast<float>(pages_.size() - 1) * contentSize_.width;
    if (scroll_ + dx > 0 || scroll_ + dx < last) dx *= EDGE_RESISTANCE;
    scroll_ += dx;
    layoutPages();
}

void PageView::handleRelease()
{
    if (!pressed_) return;
    pressed_ = false;
    if (!dragging_ || pages_.empty()) return;
    dragging_ = false;
    float width = contentSize_.width;
    float boundary = threshold_ > 0 ? threshold_ : width / 4;
    float offset = scroll_ + static_cast<float>(current_) * width;
    int target = current_;
    // With no threshold set, a width of 300 gives a boundary of 75: an offset of -80 goes on to
    // the next page, while -60 slides back. A target beyond either end is clamped by scrollToPage.
    if (offset < -boundary) ++target;
    else if (offset > boundary) --target;
    scrollToPage(target);
}

} // namespace engine::ui
