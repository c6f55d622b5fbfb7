// Steps the running actions of every node, once per frame. Nodes that are off stage keep
// their actions paused. Callbacks run from an action may stop actions, start new ones
// (which begin at the next step), delete nodes or replace the scene.
#pragma once
#include <cstddef>
#include <unordered_map>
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
    Element* find(const Node* target) const;
    void detach(Action* action);
    void sweep(Element* e);
    void dropElement(Element* e);

    std::vector<Element*> elements_;  // in order of first action, for deterministic stepping
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    std::vector<Element*> toSweep_;
};

}  // namespace eng
