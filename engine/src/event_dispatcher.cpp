// EventDispatcher: scene-graph priority (topmost drawn first), claimed touches, the global
// input switch and the scene-change hold.
#include "engine/event_dispatcher.h"
#include <algorithm>
#include "engine/log.h"
#include "engine/node.h"

namespace eng {

namespace {

// Climbs from n to its root, then reverses, so entry 0 is the root and the last entry is n itself;
// a null n gives an empty path. drawnAbove needs this order to find where two paths part.
std::vector<const Node*> pathFromRoot(const Node* n) {
    std::vector<const Node*> path;
    for (; n; n = n->getParent()) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

// The z order decides first and arrival only breaks ties: z 1 beats z 0 whatever the arrivals,
// while at equal z arrival 7 lies above arrival 3.
bool laterSibling(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

// Keeps listeners (and so their callbacks) alive while they are being called.
template <typename L>
struct Retained {
    // Each entry comes with a reference already taken by orderedListeners, so the destructor only
    // gives it back, on early returns too.
    std::vector<L*> list;
    ~Retained() {
        for (L* l : list) l->release();
    }
};

// Calls fn with the listener's node kept alive, skipping listeners that went away meanwhile.
template <typename L, typename F>
bool callListener(L* l, Event& ev, F&& fn) {
    // Read once into a local: a callback that removes its listener sets the listener's node to
    // null, and the release below still needs the pointer.
    Node* node = l->getNode();
    // The list was made before the first callback ran, so an earlier callback may have removed or
    // disabled this listener, or taken its node off the stage.
    if (!l->isRegistered() || !l->isEnabled() || !node || !node->isRunning()) return false;
    ev.setCurrentTarget(node);
    node->retain();
    fn();
    node->release();
    return true;
}

}  // namespace

// Finds the first place where the two root paths differ and compares the nodes there. Nodes of
// different trees, or a node with itself, give false both ways.
bool drawnAbove(const Node* a, const Node* b) {
    if (a == b || !a || !b) return false;
    std::vector<const Node*> pa = pathFromRoot(a), pb = pathFromRoot(b);
    if (pa.front() != pb.front()) return false;
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    // An ancestor draws between its negative-z children and the rest.
    if (i == pa.size()) return pb[i]->getLocalZOrder() < 0;
    // Here b is an ancestor of a: a branch with z -1 is drawn before b and so lies under it, one
    // with z 0 lies above.
    if (i == pb.size()) return pa[i]->getLocalZOrder() >= 0;
    return laterSibling(pa[i], pb[i]);
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The dispatcher takes a reference on the listener but none on the node here. Refusing a second
// registration keeps one list entry and one reference per listener, which removeEventListener
// counts on.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return warn("input", "listener or node is null");
    if (listener->registered_) return warn("input", "listener is already registered");
    listener->retain();
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    for (auto& kv : touches_) {
        // Claims are plain pointers without a reference, so they must go before the release below
        // may delete the listener.
        auto& c = kv.second.claimedBy;
        c.erase(std::remove(c.begin(), c.end(), listener), c.end());
    }
    // Cleared before the release: a delivery under way holds its own reference and skips the
    // listener once it reads as unregistered.
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, because removeEventListener erases from the very list this loop walks.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
}

template <typename L>
std::vector<L*> EventDispatcher::orderedListeners() const {
    // Builds a snapshot of the listeners of type L that can receive input now, topmost first.
    // Every entry is retained, so the caller must release them, which Retained does.
    std::vector<L*> out;
    for (EventListener* l : listeners_) {
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
        if (L* typed = dynamic_cast<L*>(l)) out.push_back(typed);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const L* a, const L* b) { return drawnAbove(a->getNode(), b->getNode()); });
    for (L* l : out) l->retain();
    return out;
}

void EventDispatcher::touchBegan(int id, Vec2 view, Vec2 world) {
    if (!acceptsInput()) return;
    Touch start;
    start.begin(id, view, world);
    // Stored before any callback runs, with no claims yet; a leftover entry under the same id is
    // overwritten. An unclaimed touch stays here too, and otherTouchDown counts it.
    touches_[id] = TouchState{start, {}};
    Retained<EventListenerTouchOneByOne> ls{orderedListeners<EventListenerTouchOneByOne>()};
    Event ev(Event::Type::Touch);
    for (EventListenerTouchOneByOne* l : ls.list) {
        if (!l->onTouchBegan) continue;
        // Each listener gets its own copy, so a change made by one callback doesn't reach the
        // next.
        Touch touch = start;
        bool claimed = false;
        callListener(l, ev, [&] { claimed = l->onTouchBegan(&touch, &ev); });
        // Looked up afresh after each callback, since the callback may have erased the entry.
        auto it = touches_.find(id);
        if (it == touches_.end()) return;  // the dispatcher was reset from the callback
        // A listener that removed itself in its callback must not be recorded: the sweep of claims
        // in removeEventListener has already passed.
        if (claimed && l->isRegistered()) {
            it->second.claimedBy.push_back(l);
            // Without swallowing, the offer goes on to the listeners below, so one touch can have
            // several claimers.
            if (l->isSwallowTouches()) return;
        }
        if (ev.isStopped() || !acceptsInput()) return;
    }
}

// Delivers a move, end or cancel to the listeners that claimed the touch in touchBegan; an id with
// no entry is ignored.
void EventDispatcher::finishTouch(int id, Vec2 view, Vec2 world, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    if (!acceptsInput()) {
        // Input went off during the gesture: its end is lost, and so is the touch.
        if (phase != Phase::Moved) touches_.erase(it);
        return;
    }
    // Moves dropped while input was off were not recorded, so the next one delivered covers the
    // whole gap from the last known position.
    it->second.touch.moveTo(view, world);
    // Touch and claimers are copied out because an end or cancel erases the entry before the
    // callbacks, and a callback may change the claims.
    Touch touch = it->second.touch;
    const std::vector<EventListenerTouchOneByOne*> claimers = it->second.claimedBy;
    if (phase != Phase::Moved) touches_.erase(it);

    Retained<EventListenerTouchOneByOne> ls{orderedListeners<EventListenerTouchOneByOne>()};
    Event ev(Event::Type::Touch);
    for (EventListenerTouchOneByOne* l : ls.list) {
        // The order is today's drawing order, not the order of claiming; a claimer that is
        // disabled or whose node isn't running misses this event.
        if (std::find(claimers.begin(), claimers.end(), l) == claimers.end()) continue;
        auto& fn = phase == Phase::Moved ? l->onTouchMoved
                   : phase == Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (!fn) continue;
        Touch copy = touch;
        callListener(l, ev, [&] { fn(&copy, &ev); });
        if (ev.isStopped() || !acceptsInput()) return;
    }
}

void EventDispatcher::touchMoved(int id, Vec2 view, Vec2 world) { finishTouch(id, view, world, Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 view, Vec2 world) { finishTouch(id, view, world, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 view, Vec2 world) {
    finishTouch(id, view, world, Phase::Cancelled);
}

bool EventDispatcher::otherTouchDown(int id) const {
    for (const auto& kv : touches_)
        if (kv.first != id) return true;
    return false;
}

// Keys have no claims: each press goes to the listeners from the top down until one stops the
// event or input goes off.
void EventDispatcher::keyPressed(KeyCode code) {
    if (!acceptsInput()) return;
    Retained<EventListenerKeyboard> ls{orderedListeners<EventListenerKeyboard>()};
    Event ev(Event::Type::Keyboard);
    for (EventListenerKeyboard* l : ls.list) {
        if (!l->onKeyPressed) continue;
        callListener(l, ev, [&] { l->onKeyPressed(code, &ev); });
        if (ev.isStopped() || !acceptsInput()) return;
    }
}

// No record is kept of who got the press, so a release may reach a listener that never saw it.
void EventDispatcher::keyReleased(KeyCode code) {
    if (!acceptsInput()) return;
    Retained<EventListenerKeyboard> ls{orderedListeners<EventListenerKeyboard>()};
    Event ev(Event::Type::Keyboard);
    for (EventListenerKeyboard* l : ls.list) {
        if (!l->onKeyReleased) continue;
        callListener(l, ev, [&] { l->onKeyReleased(code, &ev); });
        if (ev.isStopped() || !acceptsInput()) return;
    }
}

// Listeners stay registered; Director::reset removes them separately, just before this call.
void EventDispatcher::reset() {
    touches_.clear();
    enabled_ = true;
    sceneChangeHold_ = false;
}

// --- listeners and touches ----------------------------------------------------------------

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    // The pool takes over a reference, so the listener must be registered or otherwise retained
    // before the pool drains.
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

void Touch::begin(int id, Vec2 view, Vec2 world) {
    id_ = id;
    view_ = prevView_ = startView_ = view;
    world_ = prevWorld_ = startWorld_ = world;
}

// The old position is saved before it is overwritten and the start stays put: begun at x 10, then
// moved to 14 and 20, it reads previous 14, current 20, start 10.
void Touch::moveTo(Vec2 view, Vec2 world) {
    prevView_ = view_;
    prevWorld_ = world_;
    view_ = view;
    world_ = world;
}

}  // namespace eng
