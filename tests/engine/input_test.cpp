// Input dispatch: topmost-drawn first, claimed touches, per-listener and global switches,
// listeners dying with their node, the back key.
#include <string>
#include <vector>
#include "test_support.h"

namespace enginetest {
namespace {

using InputTest = StageTest;

// One log shared by the listeners of a test, so the order of its entries is the order in which the
// dispatcher called them. The callbacks hold it by reference, so a Journal has to live until the
// last touch of its test has been sent.
struct Journal {
    std::vector<std::string> entries;
};

// A touch listener on node that writes "<name>:<phase>" and claims when told to.
EventListenerTouchOneByOne* listen(Node* node, const std::string& name, Journal& j, bool claim = false,
                                  bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    // The name and the claim are captured by value because the callback runs long after listen has
    // returned; only the journal is shared.
    l->onTouchBegan = [&j, name, claim](Touch*, Event*) {
        j.entries.push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [&j, name](Touch*, Event*) { j.entries.push_back(name + ":moved"); };
    l->onTouchEnded = [&j, name](Touch*, Event*) { j.entries.push_back(name + ":ended"); };
    l->onTouchCancelled = [&j, name](Touch*, Event*) { j.entries.push_back(name + ":cancelled"); };
    l->setSwallowTouches(swallow);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

using Strings = std::vector<std::string>;

// The expected order is the reverse of drawing: a child with a negative z is drawn before its
// parent and hears after it, and between equal z values the node added later hears first.
TEST_F(InputTest, TopmostDrawnNodeHearsFirst) {
    // Drawing order: C(-1), A1(-1 under A), A, A2(+1 under A), B (same z as A, added later).
    Node* a = addNode(nullptr, 0);
    Node* b = addNode(nullptr, 0);
    Node* c = addNode(nullptr, -1);
    Node* a1 = addNode(a, -1);
    Node* a2 = addNode(a, 1);
    Journal j;
    // Registered in an order unrelated to drawing.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{{a1, "A1"}, {c, "C"}, {a, "A"}, {b, "B"}, {a2, "A2"}})
        listen(node, name, j);
    // No listener here claims or swallows, so a single touch visits all five and the journal shows
    // the whole order. The callbacks test no bounds, so the point itself does not matter.
    runner.touchDown(10, 10);
    EXPECT_EQ(j.entries, (Strings{"B:began", "A2:began", "A:began", "A1:began", "C:began"}));

    // Raising C to the top changes the order at once.
    j.entries.clear();
    c->setLocalZOrder(5);
    runner.touchDown(10, 10);
    EXPECT_EQ(j.entries.front(), "C:began");
}

// Returning false from began drops a listener for that touch only: high is asked again at the next
// touch, but never hears a move, an end or a cancel.
TEST_F(InputTest, OnlyTheClaimingListenerHearsTheRestOfATouch) {
    Node* low = addNode(nullptr, 0);
    Node* high = addNode(nullptr, 1);
    Journal j;
    listen(high, "high", j, /*claim=*/false);
    listen(low, "low", j, /*claim=*/true);
    runner.touchDown(5, 5);
    runner.touchMove(6, 6);
    runner.touchUp(7, 7);
    EXPECT_EQ(j.entries, (Strings{"high:began", "low:began", "low:moved", "low:ended"}));

    j.entries.clear();
    runner.touchDown(5, 5);
    // A cancel takes the place of the end, so a claimer hears one or the other and has to finish
    // its gesture in both callbacks.
    runner.touchCancel(5, 5);
    EXPECT_EQ(j.entries, (Strings{"high:began", "low:began", "low:cancelled"}));

    j.entries.clear();
    runner.touchMove(1, 1);  // no touch in flight: nobody hears a stray move
    runner.touchUp(1, 1);
    EXPECT_TRUE(j.entries.empty());
}

// The lower listener would claim the touch if it were asked, so its absence from the journal comes
// from the swallowing alone.
TEST_F(InputTest, ASwallowingClaimKeepsTheTouchFromListenersBelow) {
    Node* low = addNode(nullptr, 0);
    Node* high = addNode(nullptr, 1);
    Journal j;
    listen(high, "high", j, true, /*swallow=*/true);
    listen(low, "low", j, true);
    runner.tap(5, 5);
    EXPECT_EQ(j.entries, (Strings{"high:began", "high:ended"}));
}

// Same setup as the swallowing test but for the swallow flag: a claim alone does not stop the
// dispatch, and the end goes to both claimers, topmost first.
TEST_F(InputTest, NotSwallowedClaimsLetEveryClaimerHearTheTouch) {
    Node* low = addNode(nullptr, 0);
    Node* high = addNode(nullptr, 1);
    Journal j;
    listen(high, "high", j, true);
    listen(low, "low", j, true);
    runner.tap(5, 5);
    EXPECT_EQ(j.entries, (Strings{"high:began", "low:began", "high:ended", "low:ended"}));
}

TEST_F(InputTest, DisabledListenerHearsNothingNotEvenTheEndOfItsClaim) {
    Node* n = addNode();
    Journal j;
    auto* l = listen(n, "n", j, true);
    l->setEnabled(false);
    runner.tap(1, 1);
    EXPECT_TRUE(j.entries.empty());
    l->setEnabled(true);
    // The claim is made while the listener is on and the lift comes while it is off. The end is
    // dropped although the touch was claimed, so whoever switches a listener off in mid-gesture
    // cannot count on its ended callback to tidy up.
    runner.touchDown(1, 1);
    l->setEnabled(false);  // e.g. the room holds its own touch off mid-gesture
    runner.touchUp(1, 1);
    EXPECT_EQ(j.entries, (Strings{"n:began"}));
}

TEST_F(InputTest, GlobalSwitchTurnsAllTouchesAndKeysOff) {
    Node* n = addNode();
    Journal j;
    listen(n, "n", j, true);
    int keys = 0;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();

    d->setEnabled(false);
    EXPECT_FALSE(d->isEnabled());
    runner.tap(1, 1);
    runner.key(KeyCode::Back);
    EXPECT_TRUE(j.entries.empty());
    EXPECT_EQ(keys, 0);

    // After switching on, the journal and the key count hold only the second tap and key: input
    // sent while the dispatcher is off is dropped, not queued for later.
    d->setEnabled(true);
    runner.tap(1, 1);
    runner.key(KeyCode::Back);
    EXPECT_EQ(j.entries, (Strings{"n:began", "n:ended"}));
    EXPECT_EQ(keys, 1);
}

TEST_F(InputTest, TouchThatSwitchesInputOffNeverDeliversItsEnd) {
    Node* n = addNode();
    Journal j;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        j.entries.push_back("began");
        Director::getInstance()->getEventDispatcher()->setEnabled(false);
        // Nothing else in this test switches input on again. The timer runs on frames, at 60 to
        // the second, so the hold lasts about 120 steps.
        n->scheduleOnce([](float) { Director::getInstance()->getEventDispatcher()->setEnabled(true); }, 2.0f,
                        "EnableTouch");
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { j.entries.push_back("ended"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    runner.touchDown(3, 3);
    // The first lift comes after 10 frames, inside the two-second hold, and is lost. The next 120
    // frames bring the total to 130, just past the hold, so the second lift arrives with input on
    // and is still ignored.
    runner.step(10);
    runner.touchUp(3, 3);
    runner.step(120);
    runner.touchUp(3, 3);  // a late end of the same finger is not a touch any more
    EXPECT_EQ(j.entries, (Strings{"began"}));
    // This tap's began switches input off once more, so its own end is lost as well: the journal
    // grows from one entry to two, not three.
    runner.tap(3, 3);
    EXPECT_EQ(j.entries.size(), 2u) << "input is back after the hold";
}

// Which fingers are down, as a scene asks it in a touch's began: every finger the screen holds,
// whether a listener heard it or not (a listener switched off misses a lift, the dispatcher does
// not), and none that went down or lifted while all input was off.
TEST_F(InputTest, TheDispatcherKnowsWhichOtherFingersAreDown) {
    Node* n = addNode();
    Journal j;
    auto* l = listen(n, "n", j, true);
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    // The view is driven directly because its calls take a finger id as the last argument, which
    // this test needs to hold several fingers at once.
    DisplayView* view = runner.view();
    EXPECT_FALSE(d->otherTouchDown(0));
    view->handleTouchesBegin(1, 1, 0);
    EXPECT_FALSE(d->otherTouchDown(0)) << "a finger is not another finger to itself";
    EXPECT_TRUE(d->otherTouchDown(1));
    view->handleTouchesBegin(5, 5, 1);
    EXPECT_TRUE(d->otherTouchDown(0));
    l->setEnabled(false);
    view->handleTouchesEnd(1, 1, 0);
    EXPECT_FALSE(d->otherTouchDown(1)) << "finger 0 lifted though its listener was off";
    l->setEnabled(true);
    d->setEnabled(false);
    view->handleTouchesBegin(9, 9, 2);
    // Asked on behalf of finger 1: finger 0 has lifted, so only finger 2 could make this true.
    EXPECT_FALSE(d->otherTouchDown(1)) << "a finger that went down while input was off is not counted";
    view->handleTouchesEnd(5, 5, 1);
    d->setEnabled(true);
    // No finger uses id 5, so any finger still counted as down would show here, be it 1 or 2.
    EXPECT_FALSE(d->otherTouchDown(5)) << "a lift while input is off ends the touch too";
}

TEST_F(InputTest, ListenersDieWithTheirNodeAndHearNothingOffStage) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    size_t base = d->listenerCount();
    Journal j;
    Node* doomed = addNode();
    listen(doomed, "doomed", j, true);
    // The node has no parent, so this reference is what keeps it, and with it the listener, alive
    // through the frame stepped below.
    RefPtr<Node> offStage = Node::create();
    listen(offStage.get(), "off", j, true);
    // Registration counts at once, on stage or off; being off stage only keeps the listener from
    // hearing touches.
    EXPECT_EQ(d->listenerCount(), base + 2);
    doomed->removeFromParent();
    runner.step(1);
    EXPECT_EQ(d->listenerCount(), base + 1);
    runner.tap(1, 1);
    EXPECT_TRUE(j.entries.empty());
    // The listener was never registered again: entering the stage is enough for it to start
    // hearing.
    scene->addChild(offStage.get());
    runner.tap(1, 1);
    EXPECT_EQ(j.entries, (Strings{"off:began", "off:ended"}));
}

// Both nodes leave while the dispatcher is still going through its listeners. It must not go on to
// below, which was next in line, nor send top the end of the touch it has just claimed, so the
// journal keeps a single entry.
TEST_F(InputTest, ListenerRemovingItselfOrItsNodeMidDispatchIsSafe) {
    Node* top = addNode(nullptr, 1);
    Node* below = addNode(nullptr, 0);
    Journal j;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, top, below](Touch*, Event*) {
        j.entries.push_back("top:began");
        below->removeFromParent();  // the next listener's node goes away
        top->removeFromParent();    // and so does our own
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    listen(below, "below", j, true);
    runner.tap(1, 1);
    runner.step(1);
    EXPECT_EQ(j.entries, (Strings{"top:began"}));
}

// Escape arrives with the same code as Back, so a listener cannot tell the two apart. Each
// simulated key gives one press and one release, hence two entries in both lists.
TEST_F(InputTest, BackKeyIsCodeSix) {
    static_assert(static_cast<int>(KeyCode::Back) == 6, "the back key travels as 6");
    Node* n = addNode();
    std::vector<int> released, pressed;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode c, Event*) { released.push_back(static_cast<int>(c)); };
    k->onKeyPressed = [&](KeyCode c, Event*) { pressed.push_back(static_cast<int>(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    runner.key(KeyCode::Back);
    runner.key(KeyCode::Escape);
    EXPECT_EQ(released, (std::vector<int>{6, 6}));
    EXPECT_EQ(pressed, (std::vector<int>{6, 6}));
}

// View points count pixels from the top left, world points count design units from the bottom
// left. The screen is twice the design size, so (200, 100) becomes x 200 / 2 = 100 and y 768 - 100
// / 2 = 718, and (400, 300) becomes (200, 618).
TEST_F(InputTest, TouchCarriesViewAndWorldLocations) {
    HeadlessRunner big(2048, 1536);
    big.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Scene* s = Scene::create();
    Director::getInstance()->runWithScene(s);
    std::vector<Vec2> world, view, prev;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        world.push_back(t->getLocation());
        view.push_back(t->getLocationInView());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        world.push_back(t->getLocation());
        // The previous location is in world points too, and at the first move it equals the place
        // where the touch began.
        prev.push_back(t->getPreviousLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    big.touchDown(200, 100);
    big.touchMove(400, 300);
    EXPECT_EQ(view.at(0), Vec2(200, 100));
    EXPECT_EQ(world.at(0), Vec2(100, 718));
    EXPECT_EQ(world.at(1), Vec2(200, 618));
    EXPECT_EQ(prev.at(0), Vec2(100, 718));
}

}  // namespace
}  // namespace enginetest
