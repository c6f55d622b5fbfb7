// DisplayView: frame and design sizes, exact-fit conversions, and window input entry points.
#include "engine/display_view.h"
#include "engine/director.h"

namespace eng {

namespace {
// Maps between window pixels and design units and passes window input on to the director's event
// dispatcher. Each touch handler converts its point first, so listeners get both the view and the
// world position. The surface attributes are one static value shared by all views.
SurfaceAttrs g_attrs;
}

DisplayView* DisplayView::create(const std::string& name) {
    auto* v = new DisplayView(name);
    v->autorelease();
    return v;
}

void DisplayView::setFrameSize(float width, float height) { frame_ = Size(width, height); }

void DisplayView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = Size(width, height);
    designSet_ = true;
    policy_ = policy;
}

// Until a design size is set, this follows the frame size, so one pixel equals one unit.
Size DisplayView::getDesignResolutionSize() const { return designSet_ ? design_ : frame_; }

// Each axis scales on its own and y flips, as view y grows downwards. With a 960x640 frame and a
// 480x320 design, (240, 160) becomes (120, 240). An empty frame returns the point unchanged,
// avoiding a division by zero.
Vec2 DisplayView::convertViewToWorld(Vec2 px) const {
    Size d = getDesignResolutionSize();
    if (frame_.width <= 0 || frame_.height <= 0) return px;
    return {px.x * d.width / frame_.width, d.height - px.y * d.height / frame_.height};
}

Vec2 DisplayView::convertWorldToView(Vec2 w) const {
    Size d = getDesignResolutionSize();
    if (d.width <= 0 || d.height <= 0) return w;
    return {w.x * frame_.width / d.width, (d.height - w.y) * frame_.height / d.height};
}

void DisplayView::handleTouchesBegin(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchBegan(id, v, convertViewToWorld(v));
}

void DisplayView::handleTouchesMove(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchMoved(id, v, convertViewToWorld(v));
}

void DisplayView::handleTouchesEnd(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchEnded(id, v, convertViewToWorld(v));
}

void DisplayView::handleTouchesCancel(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchCancelled(id, v, convertViewToWorld(v));
}

// A key arrives as one call, so press and release follow each other with no frame in between.
void DisplayView::handleKey(KeyCode code) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    d->keyPressed(code);
    d->keyReleased(code);
}

void DisplayView::setSurfaceAttrs(SurfaceAttrs attrs) { g_attrs = attrs; }

SurfaceAttrs DisplayView::getSurfaceAttrs() { return g_attrs; }

}  // namespace eng
