// ActionManager. While it steps, nothing is erased: stopped actions and dropped nodes are
// only marked, and swept once the step is over, so callbacks can change anything safely.
// Entries sit in one contiguous array walked in order.
#include "engine/action_manager.h"
#include <algorithm>
#include "engine/action.h"
#include "engine/actions_interval.h"
#include "engine/node.h"
#include "spin_stack.h"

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

ActionManager::Element* ActionManager::find(const Node* target) {
    if (!target || target->actionSlot_ < 0) return nullptr;
    return &elements_[static_cast<size_t>(target->actionSlot_)];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    if (!target || target->actionSlot_ < 0) return nullptr;
    return &elements_[static_cast<size_t>(target->actionSlot_)];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (joinSpin(action, target, paused)) return;
    if (target->actionSlot_ < 0) {
        Element fresh;
        fresh.target = target;
        fresh.paused = paused;
        elements_.push_back(std::move(fresh));
        target->actionSlot_ = static_cast<int>(elements_.size() - 1);
    }
    action->retain();
    action->root_ = action;
    action->halted_ = false;
    action->startWithTarget(target);
    find(target)->actions.push_back(action);  // re-found: startWithTarget could not move it, but be sure
}

// Not during a step: a turn started there waits for the next step, while the stack it would join
// may still be stepped in this one.
bool ActionManager::joinSpin(Action* action, Node* target, bool paused) {
    if (!joinSpins_ || updating_) return false;
    Element* e = find(target);
    const RotateBy* turn = SpinStack::joinableTurn(action);
    if (!e || !turn) return false;
    bool twin = false;
    for (Action* a : e->actions) {
        if (a->halted_) continue;
        if (auto* stack = dynamic_cast<SpinStack*>(a)) {
            if (stack->turnsLike(*turn) && stack->join()) return true;
            continue;
        }
        const RotateBy* other = SpinStack::turnOf(a);
        twin = twin || (other && other->getDuration() == turn->getDuration() && other->getAngle() == turn->getAngle());
    }
    // The node's first turn stays as it is; the second starts a stack in its place, and the ones
    // after it join that stack (or a new one when every stack is full of other phases).
    if (!twin) return false;
    addAction(SpinStack::create(turn->getDuration(), turn->getAngle()), target, paused);
    return true;
}

void ActionManager::markDead(Element& e) {
    if (e.dead) return;
    e.dead = true;
    e.target->actionSlot_ = -1;
    ++deadCount_;
}

void ActionManager::queueSweep(size_t index) {
    Element& e = elements_[index];
    if (e.needsSweep) return;
    e.needsSweep = true;
    toSweep_.push_back(index);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    halt(action, action->halted_);
    if (updating_) return queueSweep(static_cast<size_t>(e - elements_.data()));
    e->actions.erase(it);
    if (e->actions.empty()) markDead(*e);
    compactIfSparse();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action* a : e->actions) halt(a, a->halted_);
    size_t index = static_cast<size_t>(e - elements_.data());
    markDead(*e);
    if (updating_) return queueSweep(index);
    std::vector<Action*> actions;
    actions.swap(e->actions);
    compactIfSparse();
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
    const Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (!a->halted_ && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    int n = 0;
    for (Action* a : e->actions) {
        if (a->halted_) continue;
        const auto* stack = dynamic_cast<const SpinStack*>(a);
        n += stack ? stack->turns() : 1;
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::removeAll() {
    std::vector<Action*> actions;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        for (Action* a : e.actions) halt(a, a->halted_);
        markDead(e);
        if (updating_) queueSweep(i);
        else actions.insert(actions.end(), e.actions.begin(), e.actions.end());
    }
    if (updating_) return;
    elements_.clear();
    toSweep_.clear();
    deadCount_ = 0;
    for (Action* a : actions) a->release();
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (const Element& e : elements_) n += e.actions.size();
    return n;
}

void ActionManager::compactIfSparse() {
    if (updating_ || deadCount_ < 64 || deadCount_ * 4 < elements_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < elements_.size(); ++r) {
        if (elements_[r].dead) continue;
        if (w != r) elements_[w] = std::move(elements_[r]);
        elements_[w].target->actionSlot_ = static_cast<int>(w);
        ++w;
    }
    elements_.resize(w);
    deadCount_ = 0;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t count = elements_.size();  // nodes that get their first action now wait a step
    for (size_t i = 0; i < count; ++i) {
        if (elements_[i].dead || elements_[i].paused) continue;
        Node* target = elements_[i].target;
        target->retain();  // a callback may drop the last other reference to its own node
        const size_t n = elements_[i].actions.size();  // actions started during the step wait a step
        for (size_t j = 0; j < n; ++j) {
            // Re-read through the index each time: callbacks may grow either array.
            Action* a = elements_[i].actions[j];
            if (a->halted_) continue;
            a->step(dt);
            if (!a->halted_ && a->isDone()) {
                halt(a, a->halted_);
                queueSweep(i);
            }
            if (elements_[i].dead || elements_[i].paused) break;
        }
        target->release();
    }
    updating_ = false;
    if (!toSweep_.empty()) sweep();
}

// Removes stopped actions and empties entries; the structures are fixed before any action is
// released.
void ActionManager::sweep() {
    std::vector<Action*> released;
    std::vector<size_t> indices;
    indices.swap(toSweep_);
    for (size_t index : indices) {
        Element& e = elements_[index];
        e.needsSweep = false;
        auto keep = std::stable_partition(e.actions.begin(), e.actions.end(),
                                          [&](Action* a) { return !a->halted_ && !e.dead; });
        released.insert(released.end(), keep, e.actions.end());
        e.actions.erase(keep, e.actions.end());
        if (e.actions.empty()) markDead(e);
    }
    compactIfSparse();
    for (Action* a : released) a->release();
}

}  // namespace eng
