// Node: hierarchy, transform, appearance (own opacity, cascaded colour), drawing order, and the
// node's hooks into the director's action manager, scheduler and input dispatcher.
#include "engine/node.h"
#include <algorithm>
#include <cmath>
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace eng {

namespace {

// Keeps the node tree and carries stage entry, transforms and drawing through it. A parent retains
// its children, and the child list is sorted lazily: changes clear a flag, and the next read
// through getChildren sorts. The local transform is cached the same way behind a dirty flag, while
// world transforms are multiplied up the parent chain on request. Actions and timers live in the
// director's managers, keyed to the node; entering the stage resumes them, leaving pauses them,
// and cleanup or destruction removes them. This counter, shared by all nodes, stamps the order in
// which they reached their z.
uint64_t g_arrival = 0;

const char* const kUpdateKey = "eng.update";

// Lower z draws first, and equal z falls back to arrival: of two nodes at z 0 with arrivals 5 and
// 9, the one with 9 ends up on top.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Treats 255 as one, so 255 leaves the other factor unchanged. The division truncates: 128 times
// 128 gives 64.
uint8_t mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * unsigned(b)) / 255u); }

}  // namespace

Node::Node() = default;

// The deferred-release pool gives up its reference at a later drain, so a caller that wants to
// keep the node must retain it or add it to a parent before then.
Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

// Removes the node's actions, timers and listeners first, so that none of them can reach it once
// it is gone. onExit and cleanup are not called from here.
Node::~Node() {
    Director* d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> kids;
    // The list is emptied before any child is released, so code run by a child's destruction finds
    // no half-released entries. Each parent pointer is cleared because a child held elsewhere
    // outlives this node.
    kids.swap(children_);
    for (Node* c : kids) {
        c->parent_ = nullptr;
        c->release();
    }
}

// --- hierarchy ----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) return warn("node", "addChild with a null child");
    insertChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return warn("node", "addChild with a null child");
    insertChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return warn("node", "addChild with a null child");
    insertChild(child, localZOrder, tag);
}

// Callers have already ruled out null. The child must have no parent; moving a node means removing
// it from the old one first.
void Node::insertChild(Node* child, int z, int tag) {
    if (child->parent_) return warn("node", "addChild of a node that already has a parent");
    if (child == this) return warn("node", "addChild of a node to itself");
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->tag_ = tag;
    child->arrivalOrder_ = ++g_arrival;
    children_.push_back(child);
    childrenSorted_ = false;
    // Comes last, so onEnter sees the child fully linked with its final z and tag. Under a parent
    // that is off stage the child waits for the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Does nothing for a node that is not a direct child. With cleanupChild false the actions and
// timers stay, paused by onExit, and go on when the node is added to a running parent again.
void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    // Callbacks first: an onExit override may itself add or remove siblings.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // Searched for only after the callbacks, since they may have shifted the list or already taken
    // the child out.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // This may delete the child, so nothing may touch it afterwards.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    Node* c = getChildByTag(tag);
    if (!c) return warn("node", "removeChildByTag: no child with tag %d", tag);
    removeChild(c, cleanupChild);
}

// Tests the list afresh each round because the exit callbacks can change it; taking from the back
// also spares shifting the rest.
void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back(), true);
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), drawsBefore);
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Searches in drawing order, so among children with the same tag the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its equals.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    arrivalOrder_ = ++g_arrival;  // a node raised to a z goes on top of the others already there
    if (parent_) parent_->childrenSorted_ = false;
}

// --- transform ----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a 100 by 40 node is the point (50,
// 20). That is why a new size also makes the transform dirty.
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

// parent <- translate(position [+ anchor]) * rotate(clockwise) * scale * translate(-anchor)
const Affine& Node::getNodeToParentTransform() const {
    // Each setter that feeds this matrix must mark it dirty, or the old one keeps being returned.
    if (!transformDirty_) return transform_;
    double cs = 1, sn = 0;
    // An unrotated node skips the trigonometry and keeps exactly 1 and 0.
    if (rotation_ != 0) {
        double r = static_cast<double>(rotation_) * M_PI / 180.0;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Vec2 ap = getAnchorPointInPoints();
    Vec2 t = position_;
    if (ignoreAnchorForPosition_) t += ap;
    Affine m;
    m.a = static_cast<float>(cs * scaleX_);
    m.b = static_cast<float>(-sn * scaleX_);
    m.c = static_cast<float>(sn * scaleY_);
    m.d = static_cast<float>(cs * scaleY_);
    // Solves for the shift that puts the anchor on t. Turned 90 degrees at scale 1 with the anchor
    // at (50, 20), a, b, c, d are 0, -1, 1, 0, so tx is t.x - 20 and ty is t.y + 50, and the
    // anchor maps back to t.
    m.tx = t.x - (m.a * ap.x + m.c * ap.y);
    m.ty = t.y - (m.b * ap.x + m.d * ap.y);
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point goes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The result is in the parent's space and covers the node's own content size, not its children.
// All four corners are needed because rotation or negative scale can make any of them the extreme:
// 100 by 40 turned 90 degrees gives 40 by 100.
Rect Node::getBoundingBox() const {
    const Affine& m = getNodeToParentTransform();
    float w = contentSize_.width, h = contentSize_.height;
    Vec2 p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}), m.apply({w, h})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        warn("action", "runAction with a null action");
        return nullptr;
    }
    // The same action object cannot drive two nodes at once; the second one gets a copy.
    if (action->getTarget() && action->getTarget() != this) action = action->clone();
    if (action->getTarget() == this) {
        warn("action", "runAction of an action already running on this node");
        return action;
    }
    // Off stage the action is added paused and waits for onEnter to resume it. The returned
    // pointer may be the clone made above, so a caller that wants to stop the action later must
    // keep that one.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left running.
    if (!action || action->getOriginalTarget() != this) return;
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks ------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Keys are separate for each node. Scheduling a repeating key again changes its interval and
    // drops the new callback.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->scheduleOnce(std::move(callback), this, delay, key, !running_);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // Interval 0 fires once per scheduler update, and the fixed key keeps a second call from
    // adding a second timer. The raw this is covered by the destructor, which unschedules
    // everything for the node.
    schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

// --- stage --------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added during the walk is entered by
    // insertChild at once; the running_ test below then keeps a child from entering twice.
    running_ = true;
    resume();
    // Children may be added or removed by their own onEnter; walk a retained copy.
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        // An earlier sibling's onEnter may have removed this one, hence the parent check.
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their callbacks is not entered
    // on a node that is going off stage.
    running_ = false;
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
}

// Goes through the whole subtree but leaves event listeners in place; those go in the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        c->cleanup();
        c->release();
    }
}

// Affects this node alone; a subtree is paused through onExit, which calls this on each node.
void Node::pause() {
    Director* d = Director::getInstance();
    d->getActionManager()->pauseTarget(this);
    d->getScheduler()->pauseTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getActionManager()->resumeTarget(this);
    d->getScheduler()->resumeTarget(this);
}

// --- drawing ------------------------------------------------------------------------------

void Node::draw(Renderer&, const Affine&, uint8_t, Color3B) {}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                 Color3B parentColor) {
    // Hides the whole subtree, since the children are visited from here.
    if (!visible_) return;
    Affine world = parentTransform * getNodeToParentTransform();
    uint8_t op = mul8(parentOpacity, opacity_);
    // Without cascading, children start again from full opacity. With 128 from the parent and 128
    // here, this node draws at 64, and its children get 64 or 255. Colour is passed on either way.
    uint8_t passedOn = cascadeOpacity_ ? op : 255;
    Color3B col(mul8(parentColor.r, color_.r), mul8(parentColor.g, color_.g), mul8(parentColor.b, color_.b));
    // A reference to the live list, so a draw override must not add, remove or reorder children.
    const std::vector<Node*>& kids = getChildren();
    size_t i = 0;
    // Children with negative z go behind the node's own drawing and the rest, z 0 included, in
    // front. One index serves both loops because the list is sorted.
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, world, passedOn, col);
    draw(renderer, world, op, col);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, passedOn, col);
}

}  // namespace eng
