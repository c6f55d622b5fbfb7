// GLView: frame and design sizes, exact-fit conversions, and window input entry points.
#include "engine/glview.h"
#include "engine/director.h"

namespace eng {

namespace {
// Maps between window pixels and design units and feeds window touches and keys to the director's
// event dispatcher. Touch handlers pass on the raw view point together with its converted world
// point. The context attributes are one static value, shared by all views.
GLContextAttrs g_attrs;
}

GLView* GLView::create(const std::string& name) {
    auto* v = new GLView(name);
    v->autorelease();
    return v;
}

void GLView::setFrameSize(float width, float height) { frame_ = Size(width, height); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = Size(width, height);
    designSet_ = true;
    policy_ = policy;
}

// Falls back to the frame size while no design size is set, which makes the scale 1.
Size GLView::getDesignResolutionSize() const { return designSet_ ? design_ : frame_; }

// Scales x and y separately and flips y, since view y runs downwards from the top. With an 800x600
// frame and a 400x300 design, (200, 150) becomes (100, 225). An empty frame would divide by zero,
// so the point comes back as it is.
Vec2 GLView::convertViewToWorld(Vec2 px) const {
    Size d = getDesignResolutionSize();
    if (frame_.width <= 0 || frame_.height <= 0) return px;
    return {px.x * d.width / frame_.width, d.height - px.y * d.height / frame_.height};
}

Vec2 GLView::convertWorldToView(Vec2 w) const {
    Size d = getDesignResolutionSize();
    if (d.width <= 0 || d.height <= 0) return w;
    return {w.x * frame_.width / d.width, (d.height - w.y) * frame_.height / d.height};
}

void GLView::handleTouchesBegin(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchBegan(id, v, convertViewToWorld(v));
}

void GLView::handleTouchesMove(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchMoved(id, v, convertViewToWorld(v));
}

void GLView::handleTouchesEnd(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchEnded(id, v, convertViewToWorld(v));
}

void GLView::handleTouchesCancel(float x, float y, int id) {
    Vec2 v(x, y);
    Director::getInstance()->getEventDispatcher()->touchCancelled(id, v, convertViewToWorld(v));
}

// Sends press and release back to back, so no frame runs while the key is down.
void GLView::handleKey(KeyCode code) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    d->keyPressed(code);
    d->keyReleased(code);
}

void GLView::setGLContextAttrs(GLContextAttrs attrs) { g_attrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

}  // namespace eng
