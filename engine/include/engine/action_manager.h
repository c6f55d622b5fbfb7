// Steps the running actions of every node, once per frame. Nodes that are off stage keep
// their actions paused. Callbacks run from an action may stop actions, start new ones
// (which begin at the next step), delete nodes or replace the scene.
//
// Forever turns stack ("by" actions add up), and a node handed one more every few seconds would
// carry thousands of them after an idle hour. So a forever turn (RepeatForever of RotateBy) run on
// a node that already runs one of the same duration and angle joins the node's spin stack
// (spin_stack.h): the node turns exactly as fast as with separate turns, it reports every turn in
// its running-action count, and stopping all its actions stops them all; but the joined action
// itself is let go at once (freed with the frame's deferred releases), so it can no longer be
// stopped, tagged or found on its own. Only turns that carry no tag when started and that nothing
// else holds (retained) join, and only outside a step. A stack turns at the place of the node's
// second turn in its list of actions.
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Drops every action of every node (teardown).
    void removeAll();
    void update(float dt);
    // Action objects known to the manager, stopped ones not yet swept included (a spin stack
    // counts once).
    size_t totalActions() const;
    // On by default. Off, every forever turn runs as its own action: the form a spin stack is
    // measured and tested against.
    void setJoiningSpins(bool on) { joinSpins_ = on; }

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
        bool dead = false;
        bool needsSweep = false;
    };
    Element* find(const Node* target);
    bool joinSpin(Action* action, Node* target, bool paused);
    const Element* find(const Node* target) const;
    void markDead(Element& e);
    void queueSweep(size_t index);
    void sweep();
    void compactIfSparse();

    // Contiguous, in order of each node's first action (deterministic stepping); a node finds
    // its entry through its slot index. Dead entries are skipped and compacted away now and then.
    std::vector<Element> elements_;
    size_t deadCount_ = 0;
    bool updating_ = false;
    bool joinSpins_ = true;
    std::vector<size_t> toSweep_;
};

}  // namespace eng
