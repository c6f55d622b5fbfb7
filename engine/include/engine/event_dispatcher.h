// Routes touches and keys to listeners, topmost-drawn node first. Owned by the director.
// Two switches gate all input: the global one the game flips (setEnabled) and a hold the
// director keeps from the moment a scene change is asked for until its transition has ended.
#pragma once
#include <map>
#include <vector>
#include "engine/events.h"

namespace eng {

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // The listener lives as long as the node (or until removed) and hears only while the
    // node is on stage. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // The global input switch: off, no touch and no key reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Input held by a scene change (asked for, or its transition running), independent of the
    // global switch.
    void setSceneChangeHold(bool hold) { sceneChangeHold_ = hold; }
    bool isSceneChangeHold() const { return sceneChangeHold_; }
    bool acceptsInput() const { return enabled_ && !sceneChangeHold_; }

    // Touch input in world coordinates (the view converts pixels first).
    void touchBegan(int id, Vec2 view, Vec2 world);
    void touchMoved(int id, Vec2 view, Vec2 world);
    void touchEnded(int id, Vec2 view, Vec2 world);
    void touchCancelled(int id, Vec2 view, Vec2 world);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    // Whether a finger other than `id` is down on the screen, whoever claimed it; a touch that
    // began while input was off is not counted.
    bool otherTouchDown(int id) const;

    // Forgets touches in flight and restores both switches (teardown).
    void reset();

private:
    enum class Phase { Moved, Ended, Cancelled };
    // Registered, enabled listeners of type L on running nodes, topmost first (retained).
    template <typename L>
    std::vector<L*> orderedListeners() const;
    void finishTouch(int id, Vec2 view, Vec2 world, Phase phase);

    std::vector<EventListener*> listeners_;  // in registration order, retained
    struct TouchState {
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimedBy;  // not retained; checked on use
    };
    std::map<int, TouchState> touches_;
    bool enabled_ = true;
    bool sceneChangeHold_ = false;
};

// True when a is drawn above b (later in drawing order); both must share a root.
bool drawnAbove(const Node* a, const Node* b);

}  // namespace eng
