// ActionManager. While it steps, nothing is erased: stopped actions and dropped nodes are
// only marked, and swept once the step is over, so callbacks can change anything safely.
#include "engine/action_manager.h"
#include <algorithm>
#include "engine/action.h"
#include "engine/node.h"

namespace eng {

namespace {

// Stops an action once; its halt flag also tells composites mid-update to let go.
void halt(Action* a, bool& halted) {
    if (halted) return;
    halted = true;
    a->stop();
}

}  // namespace

ActionManager::~ActionManager() { removeAll(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        elements_.push_back(e);
        byTarget_[target] = e;
    }
    action->retain();
    action->root_ = action;
    action->halted_ = false;
    action->startWithTarget(target);
    e->actions.push_back(action);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    halt(action, action->halted_);
    if (updating_) {
        e->needsSweep = true;
        toSweep_.push_back(e);
        return;
    }
    e->actions.erase(it);
    if (e->actions.empty()) dropElement(e);
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    byTarget_.erase(target);
    e->dead = true;
    for (Action* a : e->actions) halt(a, a->halted_);
    if (updating_) {
        toSweep_.push_back(e);
        return;
    }
    elements_.erase(std::find(elements_.begin(), elements_.end(), e));
    std::vector<Action*> actions;
    actions.swap(e->actions);
    delete e;
    // Releasing last: an action's callback may own nodes whose destruction comes back here.
    for (Action* a : actions) a->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action* a : e->actions)
        if (!a->halted_ && a->getTag() == tag) return removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (!a->halted_ && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    int n = 0;
    for (Action* a : e->actions)
        if (!a->halted_) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::dropElement(Element* e) {
    byTarget_.erase(e->target);
    elements_.erase(std::find(elements_.begin(), elements_.end(), e));
    delete e;
}

void ActionManager::removeAll() {
    for (Element* e : elements_) {
        e->dead = true;
        for (Action* a : e->actions) halt(a, a->halted_);
    }
    byTarget_.clear();
    if (updating_) {
        toSweep_.insert(toSweep_.end(), elements_.begin(), elements_.end());
        return;
    }
    std::vector<Element*> old;
    old.swap(elements_);
    std::vector<Action*> actions;
    for (Element* e : old) {
        actions.insert(actions.end(), e->actions.begin(), e->actions.end());
        delete e;
    }
    for (Action* a : actions) a->release();
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (Element* e : elements_) n += e->actions.size();
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t count = elements_.size();  // nodes that get their first action now wait a step
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused) continue;
        Node* target = e->target;
        target->retain();  // a callback may drop the last other reference to its own node
        const size_t n = e->actions.size();  // actions started during the step wait a step
        for (size_t j = 0; j < n; ++j) {
            Action* a = e->actions[j];
            if (a->halted_) continue;
            a->step(dt);
            if (!a->halted_ && a->isDone()) {
                halt(a, a->halted_);
                e->needsSweep = true;
            }
            if (e->dead || e->paused) break;
        }
        if (e->needsSweep) toSweep_.push_back(e);
        target->release();
    }
    updating_ = false;
    if (toSweep_.empty()) return;

    // Sweep: fix up the structures first, release the removed actions last.
    std::vector<Action*> released;
    std::vector<Element*> sweep;
    sweep.swap(toSweep_);
    std::sort(sweep.begin(), sweep.end());
    sweep.erase(std::unique(sweep.begin(), sweep.end()), sweep.end());
    for (Element* e : sweep) {
        auto keep = std::stable_partition(e->actions.begin(), e->actions.end(),
                                          [&](Action* a) { return !a->halted_ && !e->dead; });
        released.insert(released.end(), keep, e->actions.end());
        e->actions.erase(keep, e->actions.end());
        e->needsSweep = false;
        if (e->actions.empty() && !e->dead) {
            byTarget_.erase(e->target);
            e->dead = true;
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), [](Element* e) { return e->dead; }),
                    elements_.end());
    for (Element* e : sweep)
        if (e->dead) delete e;
    for (Action* a : released) a->release();
}

}  // namespace eng
