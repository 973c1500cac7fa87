// Touch routing: topmost node first, swallowing, and a claimed touch's moves and end going to its claimer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {
class TouchRouting : public scene_test::SceneTest {
protected:
    // A node with a listener that records "<name>:<phase>" and claims when asked.
    Node* listenOn(Node* parent, const std::string& name, int z, bool claim, bool swallow)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Capturing by copy matters here: name is a reference to the caller's string, which may be
        // a temporary that is gone before a touch arrives.
        l->onTouchBegan = [=](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [=](Touch*, Event*) { log_.push_back(name + ":moved"); };
        l->onTouchEnded = [=](Touch*, Event*) { log_.push_back(name + ":ended"); };
        l->onTouchCancelled = [=](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
    // The listeners do not look at the point, so one fixed place serves every test; only the phase
    // and the touch id vary.
    void touch(EventTouch::Phase phase, int id = 1) { SceneTest::touch(phase, 10, 10, id); }

    std::vector<std::string> log_;
};
} // namespace

TEST_F(TouchRouting, TopmostNodeHearsFirstAndSwallows)
{
    listenOn(scene, "below", 0, true, true);
    listenOn(scene, "above", 5, true, true);
    touch(EventTouch::Phase::BEGAN);
    touch(EventTouch::Phase::ENDED);
    // The lower listener would claim as well, but a touch that is claimed and swallowed above is
    // not offered to it.
    EXPECT_EQ(log_, (std::vector<std::string>{"above:began", "above:ended"}));
}

TEST_F(TouchRouting, ChildOfLaterSiblingIsAboveEarlierSibling)
{
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    // The orders 100 and -100 count only among siblings. The second parent arrived later at the
    // same order, so its whole subtree lies above the first one's.
    listenOn(first, "first-child", 100, true, true);
    listenOn(second, "second-child", -100, true, true);
    touch(EventTouch::Phase::BEGAN);
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), "second-child:began");
}

TEST_F(TouchRouting, UnclaimedTouchFallsThrough)
{
    listenOn(scene, "below", 0, true, true);
    listenOn(scene, "above", 5, false, true);
    touch(EventTouch::Phase::BEGAN);
    touch(EventTouch::Phase::MOVED);
    touch(EventTouch::Phase::ENDED);
    // Swallowing takes effect only with a claim. The upper listener declines, so it hears nothing
    // after the beginning, and the lower one gets the moves and the end.
    EXPECT_EQ(log_, (std::vector<std::string>{"above:began", "below:began", "below:moved", "below:ended"}));
}

TEST_F(TouchRouting, ClaimWithoutSwallowSharesTheTouch)
{
    listenOn(scene, "below", 0, true, false);
    listenOn(scene, "above", 5, true, false);
    touch(EventTouch::Phase::BEGAN);
    touch(EventTouch::Phase::ENDED);
    // Without swallowing both may claim the touch, and each claimer then gets the end, topmost
    // first.
    EXPECT_EQ(log_, (std::vector<std::string>{"above:began", "below:began", "above:ended", "below:ended"}));
}

TEST_F(TouchRouting, FixedPrioritiesWrapTheSceneGraph)
{
    listenOn(scene, "node", 0, true, false);
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // Priority 5 is added before -5, so the expected order can't come from the order of adding.
    // Negative priorities hear before the scene's nodes and positive ones after them.
    for (int priority : {5, -5}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            log_.push_back("fixed" + std::to_string(priority));
            // Declining lets the touch go on to the next listener, so all three are heard.
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(l, priority);
    }
    touch(EventTouch::Phase::BEGAN);
    EXPECT_EQ(log_, (std::vector<std::string>{"fixed-5", "node:began", "fixed5"}));
}

TEST_F(TouchRouting, ListenersOfNodesOffTheSceneAreHeldAndGoWithTheNode)
{
    Node* n = listenOn(scene, "n", 0, true, true);
    n->retain();
    // Without cleanup the listener stays registered but silent, and works again once the node is
    // back on the scene.
    n->removeFromParentAndCleanup(false);
    touch(EventTouch::Phase::BEGAN);
    touch(EventTouch::Phase::ENDED);
    EXPECT_TRUE(log_.empty());
    scene->addChild(n);
    // A new id makes this a fresh touch, as touch 1 began and ended while the node was away.
    touch(EventTouch::Phase::BEGAN, 2);
    EXPECT_EQ(log_, (std::vector<std::string>{"n:began"}));
    n->removeFromParent();  // with cleanup: the listener goes
    n->release();
    log_.clear();
    // Touch 2 was claimed and is still open when its listener goes, so its end must be dropped and
    // not sent to the removed claimer. Touch 3 checks that new touches find no listener either.
    touch(EventTouch::Phase::ENDED, 2);
    touch(EventTouch::Phase::BEGAN, 3);
    EXPECT_TRUE(log_.empty());
}

TEST_F(TouchRouting, ListenerRemovingItselfMidDispatchIsSafe)
{
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // Removal with cleanup takes away the listener while its own callback is running, so the
        // dispatcher has to keep it alive until the call returns.
        n->removeFromParent();
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    // Order -1 puts this node below n, so the listener that removes itself is asked first. Its
    // claim has no effect after the removal: this one gets both the beginning and the end.
    listenOn(scene, "other", -1, true, true);
    touch(EventTouch::Phase::BEGAN);
    touch(EventTouch::Phase::ENDED);
    EXPECT_EQ(log_, (std::vector<std::string>{"other:began", "other:ended"}));
}

TEST(KeyAndCustomEvents, BackKeyAndNamedEventsReachTheirListeners)
{
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> got;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { got.push_back(code == KeyCode::KEY_BACK ? "back" : "other"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    int payload = 7;
    dispatcher->addCustomEventListener("ping", [&](EventCustom* e) {
        got.push_back("ping" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    // The listener has a handler for releases only, so the press leaves no entry.
    dispatcher->dispatchKey(KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(KeyCode::KEY_BACK, false);
    // Nobody listens for this name, so it must pass without effect and not reach the "ping"
    // listener.
    dispatcher->dispatchCustomEvent("pong", &payload);
    // The payload travels as an untyped pointer, so sender and listener must agree on the type,
    // and it must live until the dispatch is over.
    dispatcher->dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(got, (std::vector<std::string>{"back", "ping7"}));
    // The handlers refer to locals of this test, while the dispatcher belongs to the Director and
    // lives on.
    dispatcher->removeAllEventListeners();
}
