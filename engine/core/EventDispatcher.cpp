/*
 * Keeps one retained list of listeners and delivers touches, keys and custom events from it. Each
 * dispatch takes a sorted, retained copy of the listeners of its type, so callbacks may add or
 * remove listeners while it runs; the registered_ flag tells the loop which ones have gone since.
 * Touches carry extra state: touches_ maps an id to its live Touch, and a listener that accepts
 * the began phase records the id in claimed_, which decides who hears the later phases.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Visit order of every node in the running scene: the later drawn, the nearer the player.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order)
{
    // Relies on the children being sorted by local z order, as the first loop stops at the first
    // one not below 0. With childless children at -1, 0 and 2, the -1 child gets number 0, the
    // node 1, and the others 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], order);
    // The right side is evaluated before the entry is inserted, so numbering starts at 0.
    order[node] = order.size();
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order);
}
} // namespace

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
    for (auto& [id, touch] : touches_) touch->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    assert(listener && node && !listener->registered_);
    // Where asserts are compiled out, a bad or repeated registration is ignored, so a listener is
    // never in the list twice.
    if (!listener || !node || listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    // A listener added before its node runs starts held, until resumeEventListenersForTarget is
    // called for the node.
    listener->paused_ = !node->isRunning();
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    assert(listener && priority != 0 && !listener->registered_);
    if (!listener || listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    // Priority 0 marks scene graph listeners in the sort, so a 0 that gets past the assert becomes
    // 1.
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* l = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

void EventDispatcher::unregister(EventListener* listener)
{
    // The flag is cleared first because a running dispatch may still hold the listener and checks
    // it before calling. The release comes last, as it may destroy the object.
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    // Matches are released only after the list is compacted, so whatever a release sets off finds
    // listeners_ consistent.
    std::vector<EventListener*> gone;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](EventListener* l) {
                                        if (l->node_ != node) return false;
                                        gone.push_back(l);
                                        return true;
                                    }),
                     listeners_.end());
    for (EventListener* l : gone) unregister(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name)
{
    // Collected first, since removeEventListener erases from the very list this loop walks.
    std::vector<EventListener*> gone;
    for (EventListener* l : listeners_) {
        auto* custom = dynamic_cast<EventListenerCustom*>(l);
        if (custom && custom->getEventName() == name) gone.push_back(l);
    }
    for (EventListener* l : gone) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> gone;
    gone.swap(listeners_);
    for (EventListener* l : gone) unregister(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node)
{
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node)
{
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(Event::Type type)
{
    // Returns listeners with an extra reference on each; the caller must release every one after
    // its loop.
    std::vector<EventListener*> out;
    for (EventListener* l : listeners_)
        if (l->getEventType() == type) out.push_back(l);

    std::unordered_map<const Node*, size_t> drawOrder;
    Scene* scene = Director::getInstance()->getRunningScene();
    bool anyNode = std::any_of(out.begin(), out.end(), [](EventListener* l) { return l->node_ != nullptr; });
    // The tree walk is skipped when no listener belongs to a node, as only those are compared by
    // draw order.
    if (scene && anyNode) collectDrawOrder(scene, drawOrder);

    auto rank = [&](const EventListener* l) {
        // Fixed below 0 first, then the scene graph (topmost first), then fixed above 0.
        if (l->fixedPriority_ < 0) return 0;
        if (l->fixedPriority_ == 0) return 1;
        return 2;
    };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        if (ra == 1) {
            auto ia = drawOrder.find(a->node_), ib = drawOrder.find(b->node_);
            // A node outside the running scene counts as 0, so it comes after the nodes with
            // higher numbers. Of two nodes numbered 3 and 7, the one with 7 is called first.
            size_t oa = ia == drawOrder.end() ? 0 : ia->second, ob = ib == drawOrder.end() ? 0 : ib->second;
            if (oa != ob) return oa > ob;
            // At equal draw order the latest registration goes first; listeners with equal fixed
            // priority run in the order they were added.
            return a->order_ > b->order_;
        }
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
    for (EventListener* l : out) l->retain();
    return out;
}

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, int touchId, const Vec2& point)
{
    Touch* touch = nullptr;
    auto it = touches_.find(touchId);
    if (phase == EventTouch::Phase::BEGAN) {
        if (it != touches_.end()) {
            // A began without an end: close the old touch first.
            dispatchTouch(EventTouch::Phase::CANCELLED, touchId, it->second->getLocation());
        }
        touch = new Touch(touchId, point);
        touches_[touchId] = touch;
    } else {
        // A move, end or cancel for an id that never began, or has already ended, is dropped.
        if (it == touches_.end()) return;
        touch = it->second;
        touch->moveTo(point);
    }
    // The map holds the first reference. This second one keeps the touch alive even if a callback
    // starts the same id again and so cancels it.
    touch->retain();
    EventTouch event(phase);
    if (enabled_) dispatchTouchEvent(event, touch);
    if (phase == EventTouch::Phase::ENDED || phase == EventTouch::Phase::CANCELLED) {
        // Looked up afresh because callbacks may have changed the map; the entry goes only if it
        // still holds this touch, not a newer one with the same id.
        auto found = touches_.find(touchId);
        if (found != touches_.end() && found->second == touch) {
            touches_.erase(found);
            touch->release();
        }
    }
    touch->release();
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event, Touch* touch)
{
    std::vector<EventListener*> ordered = orderedListeners(Event::Type::TOUCH);
    const int id = touch->getId();
    for (EventListener* base : ordered) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (event.isStopped()) break;
        // An earlier callback in this dispatch may have removed the listener.
        if (!l->registered_) continue;
        bool claimed = l->hasClaimed(id);
        if (event.getPhase() == EventTouch::Phase::BEGAN) {
            if (!l->enabled_ || l->paused_ || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->node_);
            if (l->onTouchBegan(touch, &event)) {
                // A listener that removed itself in its own callback gets no claim, though it
                // still swallows the touch if set to.
                if (l->registered_) l->claimed_.push_back(id);
                if (l->swallow_) break;
            }
            continue;
        }
        // From here on only claimers are served; a listener that refused the began phase hears
        // nothing more of this touch.
        if (!claimed) continue;
        event.setCurrentTarget(l->node_);
        // A claimer always hears how its touch ends, even if it was paused meanwhile.
        switch (event.getPhase()) {
        case EventTouch::Phase::MOVED:
            if (l->enabled_ && !l->paused_ && l->onTouchMoved) l->onTouchMoved(touch, &event);
            break;
        case EventTouch::Phase::ENDED:
            // The claim is dropped before the callback, so hasClaimed() is already false inside
            // onTouchEnded.
            l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
            if (l->onTouchEnded) l->onTouchEnded(touch, &event);
            break;
        case EventTouch::Phase::CANCELLED:
            l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
            if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            break;
        case EventTouch::Phase::BEGAN:
            break;
        }
        if (l->swallow_) break;
    }
    for (EventListener* l : ordered) l->release();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    if (!enabled_) return;
    EventKeyboard event(code, pressed);
    // Keys have no claims: a release goes to every active listener in order, whether or not it
    // heard the press, until one stops the event.
    std::vector<EventListener*> ordered = orderedListeners(Event::Type::KEYBOARD);
    for (EventListener* base : ordered) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->registered_ || !l->enabled_ || l->paused_) continue;
        event.setCurrentTarget(l->node_);
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(code, &event);
    }
    for (EventListener* l : ordered) l->release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData)
{
    if (!enabled_) return;
    EventCustom event(name, userData);
    std::vector<EventListener*> ordered = orderedListeners(Event::Type::CUSTOM);
    for (EventListener* base : ordered) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerCustom*>(base);
        // The snapshot holds custom listeners of all names, so the name is matched here, at the
        // call.
        if (!l->registered_ || !l->enabled_ || l->paused_ || l->getEventName() != name || !l->onEvent) continue;
        event.setCurrentTarget(l->node_);
        l->onEvent(&event);
    }
    for (EventListener* l : ordered) l->release();
}

} // namespace engine
