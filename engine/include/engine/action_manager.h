// Steps the running actions of every node, once per frame. Nodes that are off stage keep
// their actions paused. Callbacks run from an action may stop actions, start new ones
// (which begin at the next step), delete nodes or replace the scene.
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
    // Actions known to the manager, stopped ones not yet swept included.
    size_t totalActions() const;

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
        bool dead = false;
        bool needsSweep = false;
    };
    Element* find(const Node* target);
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
    std::vector<size_t> toSweep_;
};

}  // namespace eng
