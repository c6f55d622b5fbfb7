// Layer and Scene: design-sized containers positioned by their origin, transformed about
// their centre.
#include "engine/layer.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace eng {

namespace {

// Gives layers and scenes the director's window size and a centre anchor that doesn't shift their
// position. The size is read once during init, so set up the view and its design size before
// creating them.
void makeDesignSized(Node* n) {
    n->setContentSize(Director::getInstance()->getWinSize());
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setIgnoreAnchorPointForPosition(true);
}

}  // namespace

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        // Not yet in the autorelease pool, so it can be deleted directly.
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    makeDesignSized(this);
    return true;
}

Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    makeDesignSized(this);
    return true;
}

}  // namespace eng
