// The base of every action. An action is started on one node, stepped once per frame by the
// action manager with the frame's time, and removed when done. Finite actions map their elapsed
// time to a fraction t in [0, 1] and set the node's state for that t; at t = 1 they land exactly
// on their end value.
#pragma once
#include <cstddef>
#include "engine/ref.h"

namespace eng {

class Node;

// Time differences below this are rounding, not time (durations are floats, clocks are doubles).
constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    // Actions come from a pool of their own (action_pool.cpp): stepped by the thousand every
    // frame, they stay packed together instead of scattered over the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // A fresh, unstarted copy (for running the same recipe on another node).
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the action lets go of its node.
    virtual void stop();
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the node's state for fraction t of the action (finite actions).
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    // The node it was started on; kept after it stops, for finding clones.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    // True once the top-level action this one runs inside was stopped (e.g. by a callback
    // that stopped all actions of the node); composites then stop driving their children.
    bool halted() const { return root_->halted_; }
    // Composites call this on children so that they share the running action's halt flag.
    void adopt(Action* child) const { child->root_ = root_; }

    Node* target_ = nullptr;

private:
    friend class ActionManager;
    Node* originalTarget_ = nullptr;
    const Action* root_ = this;
    bool halted_ = false;
    int tag_ = -1;
};

// An action with a duration: stepping adds dt to its clock and updates with elapsed / duration.
// A zero-length action completes at its first step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Time run past the end in the last step (0 while running); sequences hand it on.
    double getLeftover() const;
    double getElapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
};

// Finite actions that take time; the ones eases can wrap.
class ActionInterval : public FiniteTimeAction {
protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
};

// Zero-length actions: they do their thing once, at their first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

}  // namespace eng
