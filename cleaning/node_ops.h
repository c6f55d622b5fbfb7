// Null-safe node operations for the cleaning scene: with a picture missing, its node is null and
// every step that would touch it is skipped instead.
#pragma once
#include "app/helpers.h"
#include "engine/actions.h"
#include "engine/node.h"

namespace cleaning {

// The node runs no action.
inline bool idle(const eng::Node* n) { return n && n->getNumberOfRunningActions() == 0; }
inline float scaleXOf(const eng::Node* n) { return n ? n->getScaleX() : 0.0f; }
inline int opacityOf(const eng::Node* n) { return n ? n->getOpacity() : 0; }
inline int tagOf(const eng::Node* n) { return n ? n->getTag() : -1; }
inline eng::Vec2 positionOf(const eng::Node* n) { return n ? n->getPosition() : eng::Vec2(); }

inline void run(eng::Node* n, eng::Action* a) {
    if (n && a) n->runAction(a);
}
inline void stop(eng::Node* n) {
    if (n) n->stopAllActions();
}
inline void setOpacityOf(eng::Node* n, int o) {
    if (n) n->setOpacity(static_cast<uint8_t>(o));
}
inline void setPositionOf(eng::Node* n, eng::Vec2 p) {
    if (n) n->setPosition(p);
}
inline void setScaleOf(eng::Node* n, float s) {
    if (n) n->setScale(s);
}
inline void setVisibleOf(eng::Node* n, bool v) {
    if (n) n->setVisible(v);
}
inline void setZOf(eng::Node* n, int z) {
    if (n) n->setLocalZOrder(z);
}
// Stops the node's actions and makes it transparent.
inline void hide(eng::Node* n) {
    if (!n) return;
    n->stopAllActions();
    n->setOpacity(0);
}
// A turn of 360 degrees every 6 s, forever.
inline void spin(eng::Node* n) {
    run(n, eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
}

}  // namespace cleaning
