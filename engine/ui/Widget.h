#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::ui {

/// The base of every layout widget: a node that can take touches, be switched off, and shows its state
/// (normal, pressed, disabled) through the pictures and texts it owns.
class Widget : public Node {
public:
    /// The phases a widget reports to its touch listener. A touch released outside the widget, or taken over by a
    /// scrolling parent, ends as CANCELED.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    /// Called with the widget and the phase.
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    /// Called with the widget when a touch that began on it ends on it.
    using ClickCallback = std::function<void(Ref*)>;

    /// A new empty widget.
    static Widget* create();
    /// Use create().
    Widget() = default;
    ~Widget() override;
    bool init() override;

    /// Whether it reacts at all; a disabled widget shows its disabled look and takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Normal look (true) or disabled look (false), without changing whether it reacts.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    /// The pressed look while bright.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    /// Whether it takes touches; touches go to the topmost touchable widget under the finger.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Whether a touch it takes stops there (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    /// Whether its touches are shown to the enclosing scroll, page and list views (on by default), so that a drag
    /// that starts on a button still scrolls.
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }

    /// The touch listener; empty for none.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// The click listener; empty for none.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    /// Whether a world point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// Whether every clipping ancestor shows that world point (a widget scrolled out of view takes no touch).
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    /// Where the current or last touch began, moved and ended, in world points.
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    /// The layout editor's animation key of the widget (0 for none).
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }
    /// The nearest ancestor that is a widget, or none.
    Widget* getWidgetParent() const;

    /// Its box in world space.
    Rect getWorldBoundingBox() const;

    /// Ends the touch it holds as CANCELED and ignores the rest of it (a scrolling parent took it over).
    void cancelTouch();
    /// A descendant's touch phase, shown to its enclosing widgets; scroll views use it to take drags over.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    /// The touch phases as the widget's own listener gets them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// Look changes; subclasses switch their pictures.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    /// The content size changed.
    virtual void onSizeChanged() {}

    /// Adds a picture or text the widget owns and draws under its children; not a child (name lookups skip it).
    void addRenderer(Node* renderer, int z = 0);
    /// Removes one of them.
    void removeRenderer(Node* renderer);

    /// Tells the listeners of a phase (and the click on ENDED).
    void dispatchTouchEvent(TouchEventType type);
    /// Shows a phase of this widget's own touch to the enclosing widgets.
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    /// Whether a touch may start here: shown, enabled along the way up, and not clipped away.
    bool canTakeTouchAt(const Vec2& worldPoint) const;
    /// Whether this widget clips what lies outside it (layouts with clipping on).
    virtual bool clipsTouches() const { return false; }

private:
    void refreshLook();
    void registerListener();

    bool enabled_ = true, bright_ = true, highlighted_ = false;
    bool touchEnabled_ = false, swallowTouches_ = true, propagateTouches_ = true;
    bool touchCancelled_ = false;
    int actionTag_ = 0;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    struct Owned {
        Node* node;
        int z;
    };
    std::vector<Owned> renderers_;
};

} // namespace engine::ui
