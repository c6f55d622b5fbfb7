// The scene-graph node: a transform (position, anchor, scale, rotation), appearance (its own
// opacity; colour and visibility that cascade to children), ordered children, and the node's own
// actions and scheduled callbacks, which run only while the node is on the running stage.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/renderer.h"

namespace eng {

class Action;

class Node : public Ref {
public:
    static Node* create();
    // Second construction step; subclasses override it, call the base and report failure as false.
    virtual bool init();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Detaches from the parent; with cleanup its actions and schedules are stopped as well.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in drawing order: by local z-order, then by when they got that z-order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // --- transform -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Normalized: (0,0) bottom-left of the content, (1,1) top-right.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Layers and scenes: position (0,0) puts the content origin there, but scaling and
    // rotation still happen about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Axis-aligned box of the transformed content rectangle, in the parent's coordinates.
    Rect getBoundingBox() const;
    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- appearance ------------------------------------------------------------------------
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Off by default: a node's opacity dims only itself. On, its children are drawn at their own
    // opacity times the one this node is drawn at.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Stamp given when the node got its parent or its z-order; breaks ties between equal z.
    uint64_t getOrderOfArrival() const { return arrivalOrder_; }

    // --- actions ---------------------------------------------------------------------------
    // Starts the action on this node (at the next step) and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- scheduled callbacks ---------------------------------------------------------------
    // Repeats callback every interval seconds (0 = every frame). An existing key keeps its
    // callback and elapsed time and only takes the new interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Runs callback once after delay seconds; an existing key is replaced.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- stage -----------------------------------------------------------------------------
    // Called when the node joins / leaves the running scene graph. Overrides must call the base:
    // it starts (or pauses) the node's actions, schedules and listeners and recurses into children.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and all its descendants.
    virtual void cleanup();
    void pause();
    void resume();

    // --- drawing ---------------------------------------------------------------------------
    // Draws this node alone; worldTransform maps its content to world coordinates, opacity
    // and color are the values it is drawn at. The default draws nothing.
    virtual void draw(Renderer& renderer, const Affine& worldTransform, uint8_t opacity,
                      Color3B color);
    // Draws the subtree: negative z children, then the node itself, then z >= 0 children.
    // parentOpacity is what the parent passes on: 255 unless it cascades its opacity.
    virtual void visit(Renderer& renderer, const Affine& parentTransform,
                       uint8_t parentOpacity = 255, Color3B parentColor = Color3B::white());

protected:
    Node();

private:
    friend class ActionManager;
    void insertChild(Node* child, int z, int tag);
    void sortChildren() const;
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    bool ignoreAnchorForPosition_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine transform_;
    int tag_ = -1;
    int localZOrder_ = 0;
    uint64_t arrivalOrder_ = 0;  // ties between equal z: later arrivals draw on top
    int actionSlot_ = -1;        // this node's entry in the action manager, -1 without actions
    std::string name_;
};

}  // namespace eng
