// Input as the game sees it: touches, key codes, events and the listeners that receive them.
// Listeners are registered on a node and get events only while that node is on stage; the
// topmost-drawn node's listeners hear first.
#pragma once
#include <functional>
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Node;

// Key codes passed around as ints too: the back key (Android back, desktop Escape) is 6.
enum class KeyCode : int {
    None = 0,
    Enter = 1,
    Space = 2,
    Tab = 3,
    Backspace = 4,
    Menu = 5,
    Back = 6,
    Escape = Back,
    Left = 7,
    Right = 8,
    Up = 9,
    Down = 10,
    F1 = 11,
    F2 = 12,
    F12 = 13,
    A = 20, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0 = 50, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

class Touch {
public:
    int getID() const { return id_; }
    // View pixels, origin top-left.
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }
    // World (design) coordinates, origin bottom-left.
    Vec2 getLocation() const { return world_; }
    Vec2 getPreviousLocation() const { return prevWorld_; }
    Vec2 getStartLocation() const { return startWorld_; }
    Vec2 getDelta() const { return world_ - prevWorld_; }

    // Used by the dispatcher to start a touch and to move it.
    void begin(int id, Vec2 view, Vec2 world);
    void moveTo(Vec2 view, Vec2 world);

private:
    int id_ = 0;
    Vec2 view_, prevView_, startView_;
    Vec2 world_, prevWorld_, startWorld_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // Keeps the event from the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener that is handling the event.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventListener : public Ref {
public:
    // A disabled listener hears nothing, not even the rest of a touch it claimed.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

// Single-touch listener: each touch is offered on its own. Only a listener whose onTouchBegan
// returned true hears that touch's moves, end or cancel.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener that claims a touch keeps it from listeners below it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

protected:
    EventListenerTouchOneByOne() = default;

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() = default;
};

}  // namespace eng

#include "engine/event_dispatcher.h"
