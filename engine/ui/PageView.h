#pragma once

#include <functional>
#include <vector>

#include "engine/ui/DragLayout.h"

namespace engine::ui {

/// Pages side by side, one shown at a time; the player swipes between them or the code scrolls to one.
class PageView : public DragLayout {
public:
    /// TURNING: a scroll to a page has ended (also when it springs back to the same page).
    enum class EventType { TURNING };
    /// Called with the view and the event.
    using EventCallback = std::function<void(Ref*, EventType)>;

    /// A new empty view, clipping.
    static PageView* create();
    PageView() = default;
    bool init() override;

    /// Appends a page; it takes the view's size.
    void addPage(Layout* page);
    /// Inserts a page at an index (clamped).
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return pages_; }
    /// The page of an index, or none.
    Layout* getPage(int index) const;

    /// Slides to a page (clamped) in 0.2 s, then reports TURNING.
    void scrollToPage(int index);
    /// Shows a page at once, without an event.
    void setCurrentPageIndex(int index);
    /// The page shown (the target once a slide has ended); -1 without pages.
    int getCurPageIndex() const { return current_; }
    /// How far a swipe must go to turn the page; 0 (the default) means a quarter of the width.
    void setCustomScrollThreshold(float threshold) { threshold_ = threshold; }
    float getCustomScrollThreshold() const { return threshold_; }

    /// The event listener; empty for none.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    void handlePress(const Vec2& worldPoint) override;
    void handleMove(const Vec2& worldPoint) override;
    void handleRelease() override;
    bool isDragging() const override { return dragging_; }

private:
    void layoutPages();

    std::vector<Layout*> pages_;
    int current_ = -1;
    // Horizontal offset of page 0: -index × width shows that page.
    float scroll_ = 0;
    float threshold_ = 0;
    bool pressed_ = false, dragging_ = false;
    Vec2 pressPoint_, lastPoint_;
    bool sliding_ = false;
    int target_ = 0;
    float slideFrom_ = 0, slideElapsed_ = 0;
    EventCallback eventCallback_;
};

} // namespace engine::ui
